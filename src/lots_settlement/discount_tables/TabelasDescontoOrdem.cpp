#include "lots_settlement/discount_tables/TabelasDescontoOrdem.h"

#include <QAction>
#include <QToolButton>
#include <memory>

#include "lots_settlement/discount_tables/U_OrdemCompraDetalheInsereTabelaDesconto.h"
#include "lots_settlement/discount_tables/U_TabelaDescontoDetalhe.h"

namespace erp::lots_settlement {

void IncluiTabelasDescontoOrdem(QWidget* dono, double ordem, double empresa) {
    const std::unique_ptr<TF_OrdemCompraDetalheInsereTabelaDesconto> f(
        new TF_OrdemCompraDetalheInsereTabelaDesconto(ordem, empresa, dono));
    F_OrdemCompraDetalheInsereTabelaDesconto = f.get();
    f->AfterConstruction();
    f->ShowModal();
}

// Only the percentage of the linked row changes: no new rows from here (the detail's rows have no insert
// statement, so the Insert key's menu item goes with the hidden button).
void AlteraTabelaDescontoOrdem(QWidget* dono, db::Query& tabelas) {
    const std::unique_ptr<TF_TabelaDescontoDetalhe> f(new TF_TabelaDescontoDetalhe(dono));
    F_TabelaDescontoDetalhe = f.get();
    f->Grava1->setVisible(false);
    f->B_Novo->setVisible(false);
    f->Novo1->setEnabled(false);
    f->AlteraRegistro(tabelas);
}

} // namespace erp::lots_settlement
