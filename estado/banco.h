// Program-wide values of the bench-beam generator and of the module drawer.
#pragma once

struct EstadoBanco {};
