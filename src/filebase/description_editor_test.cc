#include "filebase/description_editor.h"
