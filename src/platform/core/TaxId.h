#pragma once
// Check digits of the Brazilian taxpayer numbers: the CPF of a person (11 digits) and the CNPJ of a
// company, numeric or in the alphanumeric form issued since July 2026 (12 characters 0-9 or A-Z, then two
// numeric check digits). The usual separators (". / -" and blanks) are ignored; anything else fails.
#include <QString>

namespace erp::core {

bool IsValidCpf(const QString& text);
bool IsValidCnpj(const QString& text);

} // namespace erp::core
