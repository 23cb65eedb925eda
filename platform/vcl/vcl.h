// Everything the program's windows use from the component layer.
#pragma once

#include "application.h"
#include "controls.h"
#include "dialogs.h"
#include "forms.h"
#include "types.h"
