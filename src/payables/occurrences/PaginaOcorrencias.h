#pragma once
// The tab "Ocorrências" of the title detail: the title's occurrences, added through the row editor and
// deleted under their rights, the title reloaded after each change.
#include <QPointer>

#include "payables/detail/TituloDetalheGanchos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_Detalhe_Ocorrencia;
namespace erp::ui {
class DbGrid;
}

namespace erp::payables {

class PaginaOcorrencias : public ConteudoAbaTitulo {
public:
    PaginaOcorrencias();
    QWidget* cria(QWidget* pai, db::DataSource& titulo) override;
    void abre(double chaveTitulo) override;
    void aplicaModo(int ativaOuDesativa) override;

    void b_add_ocorrenciaClick();
    void b_del_ocorrenciaClick();
    // The viewer of the focused occurrence's remark.
    void MostraObservacao();

    db::Query Q_HistoricoOcorrencia;
    db::DataSource DS_HistoricoOcorrencia;
    db::UpdateSQL Upd_HistoricoOcorrencia;
    ui::DbGrid* DBGrid4 = nullptr;
    QPointer<TF_Titulo_Pagar_Detalhe_Ocorrencia> Editor;
    db::Query& Titulo() const;

private:
    void AfterInsert();
    void BeforePost();
    void BeforeDelete();
    void reabre();

    TF_Titulo_Pagar_Detalhe* m_detalhe = nullptr;
};

} // namespace erp::payables
