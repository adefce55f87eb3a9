#pragma once
// The six payment-receipt layouts on the report engine, built from the texts the receipt statements gave:
// one A4 page per receipt (per payee for layouts B to F, per title for layout A), two copies on the page
// ("1ª Via", "2ª Via") except for layouts A and D.
#include <QImage>
#include <QStringList>
#include <memory>
#include <vector>

#include "payables/receipts/ReciboRegras.h"
#include "platform/report/BandedReport.h"
#include "platform/report/VectorPipeline.h"

namespace erp::payables {

// The paying company.
struct EmpresaRecibo {
    QString razaoSocial;
    QString filial;   // address and number
    QString endereco; // city-postal code
    QString fone;
    QString inscricao;
    QString cnpj;
    QString cidade; // of the place and date
    QImage logotipo;
};

// A receipt of one payee (layouts B to F).
struct ReciboFavorecido {
    QString codigo;
    QString nome;
    QString endereco;
    QString cidade;
    QString cgc;
    double valorPago = 0; // the box, the amount and its words
    QString titulos;
    QString emissoes;
    QString vencimentos;
    QString observacao;
    QString data; // "18 de dezembro de 2026"
    bool liquidada = true;
    QString referente = QStringLiteral("referente ao pagamento do(s):");
    QStringList pagamentos;  // C: at most four; D: all
    QStringList observacoes; // C: at most four
    QStringList titulosObs;  // C: the title column beside the observations
    QStringList formas;      // F: the payment lines
};

// A receipt of one title (layout A).
struct ReciboTitulo {
    double valor = 0;
    double acrescimos = 0;
    double descontos = 0;
    double liquido = 0;
    QString numero;
    QString banco;
    QString agencia;
    QString conta;
    QString nome;
    QString endereco;
    QString cidade;
    QString uf;
    QString cgc;
    QString fone;
    QString recebemosDe;          // "Recebemos de " + the company in upper case
    QString vencimentoPorExtenso; // "CAMPO GRANDE, 9 de dezembro de 2026"
};

class RelatorioRecibo {
public:
    RelatorioRecibo(Leiaute leiaute, const EmpresaRecibo& empresa,
                    const std::vector<ReciboFavorecido>& recibos);
    RelatorioRecibo(const std::vector<ReciboTitulo>& recibos);
    report::BandedReport& relatorio() { return m_relatorio; }

private:
    report::VectorPipeline m_pipeline;
    report::BandedReport m_relatorio;
};

} // namespace erp::payables
