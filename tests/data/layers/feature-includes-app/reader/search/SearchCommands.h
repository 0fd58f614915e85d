// A feature that reaches the window it is assembled into instead of its interface.
#pragma once

#include "reader/app/TFormMain.h"
#include "reader/window/BookWindow.h"
