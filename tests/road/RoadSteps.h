#pragma once
// Steps and look-ups more than one road takes the same way.
#include <QString>

namespace erp::test::road {

class DemoSession;
class Road;

// A pending order of company 1 without a settlement, to be slaughtered from today on, its producer a
// supplier: the one the buyer pays an advance on.
double ordemPendente(DemoSession& demo);

// From the orders' planner: `ordem` opened for alteration on its advances page and a new purchase advance
// of `valor` (as typed) paid by PIX to the phone key `telefone`, saved with its account registered. The
// steps after it act on the order's detail, the advance the grid's current row.
void novoAdiantamentoPix(Road& r, double ordem, const QString& valor, const QString& telefone);

// The advance that paid title `titulo`: its order and its row among the order's advances, by payment date as
// the advances page lists them.
struct AdiantamentoDoTitulo {
    double ordem = 0;
    int linha = -1;
};
AdiantamentoDoTitulo adiantamentoDoTitulo(DemoSession& demo, double titulo);

// From the orders' planner: the advance's order opened for alteration and its title opened by "Título" from
// the advance's row. The steps after it act on the title's detail.
void abreTituloDoAdiantamento(Road& r, const AdiantamentoDoTitulo& adiantamento);

// The demo's first modality row paid by `banco` on a title of an advance: the advance, and the row's place
// in the title's modality grid.
struct ModalidadeDoTitulo {
    double titulo = 0;
    AdiantamentoDoTitulo adiantamento;
    int linha = -1;
};
ModalidadeDoTitulo modalidadeDoBanco(DemoSession& demo, int banco);

// From the orders' planner: the row's title opened from its advance, the row picked on "Modalidade
// Pagamento" and its editor opened. The steps after it act on the modality editor.
void abreModalidade(Road& r, const ModalidadeDoTitulo& modalidade);

} // namespace erp::test::road
