// Program-wide values of the facade-section generator.
#pragma once

struct EstadoFachada {};
