#include "Calcolo.h"
