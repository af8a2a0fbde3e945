#include "TNumEdit.h"
