#include "Numeri.h"
