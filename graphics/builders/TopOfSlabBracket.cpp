#include "TopOfSlabBracket.h"
