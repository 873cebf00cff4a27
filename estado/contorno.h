// The outline picked for an irregular plan (ZENTARIKO and QUERSAL).
#pragma once

struct EstadoContorno {};
