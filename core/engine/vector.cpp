#include "core/engine/vector.h"
