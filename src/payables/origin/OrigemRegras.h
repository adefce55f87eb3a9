#pragma once
// What choosing or showing an origin does on the title detail, as plain functions.
#include <QString>

namespace erp::payables {

// Clicking the item `indice` of the origin group (whose items depend on the academic setting).
struct CliqueOrigem {
    bool notaEntradaVisivel = false; // the entry-invoice tab
    bool empresaHabilitada = true;
    bool defineM = false;       // ORIGEM := M while editing
    bool perguntaNotas = false; // with invoices linked, the unlink question
};
CliqueOrigem cliqueOrigem(int indice, bool academico, bool temNotas);

// The origin's value as shown: the header's "Emissão" and the entry-invoice tab, the contract and the
// enrolment fields.
struct MudancaOrigem {
    bool emissaoENotaVisiveis = false;
    bool contratoVisivel = false;
    bool documentoVisivel = false;
};
MudancaOrigem mudancaOrigem(const QString& origem, double contratosCambio);

// A pending or seen forecast being edited reopens, and may only become a title of origin D.
bool reabrePrevisao(bool editando, const QString& origem, const QString& situacaoAprovacao);

} // namespace erp::payables
