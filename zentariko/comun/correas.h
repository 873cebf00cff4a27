// Purlins and roof cladding of the frame section.
#pragma once

// Purlin depth for a frame height in mm: 200, 225, 250 or 300.
double calcularCantoCorrea(double alturaPortico);

// Number of field purlins between the lowest field purlin and the ridge
// purlin L apart, and their gap: the gap stays below 1500.
int contarCorreasIntermedias(double distancia);
