/*
 * Turns an origin and a few facts about the title into flags for the detail screen. The functions
 * touch no control and no data, so the caller applies the result.
 */
#include "payables/origin/OrigemRegras.h"

#include "payables/detail/TituloDetalheRegras.h"

namespace erp::payables {

CliqueOrigem cliqueOrigem(int indice, bool academico, bool temNotas) {
    CliqueOrigem c;
    const QString origem = origemDoIndice(indice, academico);
    if (origem == QLatin1String("M")) {
        c.notaEntradaVisivel = true;
        c.empresaHabilitada = false;
        c.defineM = true;
    } else if (origem == QLatin1String("T") || origem == QLatin1String("A")) {
        c.notaEntradaVisivel = true;
        c.empresaHabilitada = false;
    }
    // Only items after the third can ask: index 3 with invoices linked sets the flag, index 2
    // never does.
    c.perguntaNotas = indice > 2 && temNotas;
    return c;
}

MudancaOrigem mudancaOrigem(const QString& origem, double contratosCambio) {
    MudancaOrigem m;
    m.emissaoENotaVisiveis =
        origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A");
    // The contract fields need both origin T and no exchange contract; a contratosCambio of 1
    // hides them.
    m.contratoVisivel = origem == QLatin1String("T") && contratosCambio == 0;
    m.documentoVisivel = origem == QLatin1String("C");
    return m;
}

bool reabrePrevisao(bool editando, const QString& origem, const QString& situacaoAprovacao) {
    return editando && origem == QLatin1String("P") &&
           (situacaoAprovacao == QLatin1String("N") || situacaoAprovacao == QLatin1String("V"));
}

} // namespace erp::payables
