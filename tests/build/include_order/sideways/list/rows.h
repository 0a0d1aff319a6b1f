#pragma once
// The list and the view share a rank and include neither each other.
#include "ui/view/replay.h"
