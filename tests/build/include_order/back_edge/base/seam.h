#pragma once
// A seam that reaches up into the application: refused.
#include "ui/app/start.h"
