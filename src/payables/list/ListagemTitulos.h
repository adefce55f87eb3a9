#pragma once
// The printed list of payable titles and the cheque request's page, on the report engine.
#include <QImage>
#include <QString>

#include "platform/report/BandedReport.h"
#include "platform/report/QueryPipeline.h"

namespace erp::db {
class DataSet;
}

namespace erp::payables {

struct CabecalhoListagem {
    bool abertos = false;
    bool liquidados = false;
    bool vencidos = false;
    bool pagfor = false;
    QString empresa; // the company box's text
    QString usuario; // "Usuário: " + the database user
    QImage logotipo;
};

// "Listagem de Títulos a Pagar": one line per row of `titulos` and the totals of the four amounts.
class ListagemTitulos {
public:
    ListagemTitulos(db::DataSet* titulos, const CabecalhoListagem& cabecalho);
    report::BandedReport& relatorio() { return m_relatorio; }

private:
    report::QueryPipeline m_pipeline;
    report::BandedReport m_relatorio;
};

// The cheque request of the selected titles (A4 portrait, nothing printed without rows).
class SolicitacaoCheque {
public:
    explicit SolicitacaoCheque(db::DataSet* titulos);
    report::BandedReport& relatorio() { return m_relatorio; }

private:
    report::QueryPipeline m_pipeline;
    report::BandedReport m_relatorio;
};

} // namespace erp::payables
