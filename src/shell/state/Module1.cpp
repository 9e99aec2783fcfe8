#include "shell/state/Module1.h"
