#pragma once
#include "ui/base/seam.h"
