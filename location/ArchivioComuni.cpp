#include "ArchivioComuni.h"
