#include "GeneralBracket.h"
