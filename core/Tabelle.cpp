#include "Tabelle.h"
