// Everything of the form layer.
#pragma once

#include "platform/forms/cadena.h"
#include "platform/forms/controls.h"
#include "platform/forms/events.h"
#include "platform/forms/forms.h"
#include "platform/forms/messages.h"
#include "platform/forms/program.h"
#include "platform/forms/wait.h"
