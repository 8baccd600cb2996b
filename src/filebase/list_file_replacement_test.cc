#include "filebase/list_file_replacement.h"
