#include "CatalogoTerritorio.h"
