#include "BracketAnbauteil.h"
