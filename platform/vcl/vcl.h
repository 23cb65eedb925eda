// Everything the program's windows use from the component layer.
#pragma once

#include "application.h"
#include "clipboard.h"
#include "controls.h"
#include "dialogs.h"
#include "forms.h"
#include "menus.h"
#include "translation.h"
#include "types.h"
