#include "Controlli.h"
