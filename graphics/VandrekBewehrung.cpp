// The reinforcement bars and the bolt assemblies of the design view.

#include "VandrekCustomGrafik.h"
