#include "SimpleAnbauteil.h"
