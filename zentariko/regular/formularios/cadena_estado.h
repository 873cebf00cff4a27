// Inner state of the chain, shared by its dialogs only.
#pragma once

namespace zentariko {
void marcarCadena(bool enCurso);
bool cadenaCanceladaPorUsuario();
}  // namespace zentariko
