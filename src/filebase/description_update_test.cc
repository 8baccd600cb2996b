#include "filebase/description_update.h"
