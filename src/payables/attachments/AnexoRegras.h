#pragma once
// The names and sizes of attachment files as plain functions.
#include <QString>

namespace erp::payables {

// Every blank, '"', '%', '*', ',', '.', '/', ':', '<', '>', '?', '\' and '|' becomes '_'.
QString NomeArquivoValido(const QString& texto);
// The file-name part of a path as stored: without any folder (either separator), never "." or "..",
// never empty ("anexo" then).
QString nomeArquivoGuardado(const QString& caminhoOuNome);
// The local copy's name of a stored name: the stem without every occurrence of the extension, made
// valid, then the extension; always a plain base name.
QString nomeArquivoLocal(const QString& nomeArquivo);
// Kinds of document opened without asking (by extension, lower case, point included).
bool documentoConhecido(const QString& nomeArquivo);

} // namespace erp::payables
