// Program-wide values shared by the QUERSAL plans (regular and irregular).
#pragma once

struct EstadoQuersal {};
