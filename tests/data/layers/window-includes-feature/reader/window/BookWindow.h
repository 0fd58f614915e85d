// The window's interface naming a feature, which would make every feature depend on it.
#pragma once

#include "reader/engine/session/ReaderSession.h"
#include "reader/search/SearchCommands.h"
