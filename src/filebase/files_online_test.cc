#include "filebase/files_online.h"
