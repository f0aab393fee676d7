#include "FrontFaceBracket.h"
