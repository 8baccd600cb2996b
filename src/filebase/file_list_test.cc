#include "filebase/file_list.h"
