#include "filebase/file_list_setup.h"
