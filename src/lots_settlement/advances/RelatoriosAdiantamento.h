#pragma once
// The printed documents of an advance on the report engine: the advance voucher (one A4 page with the
// company logo) and the receipt the producer signs (one A4 page holding two identical copies, "1ª Via"
// and "2ª Via" / "Cópia", with the amount in words).
#include <QImage>
#include <QString>
#include <memory>

#include "platform/report/BandedReport.h"

namespace erp::lots_settlement {

struct ComprovanteAdiantamento {
    QString ordem;
    QString assessor; // "code - name"
    QString pecuarista;
    QString propriedade;
    QString dataPagamento;
    QString local;
    QString tipo;
    QString valor;
    QString especieTitulo;
    QString contaContabil;
    QString favorecido;
    QString banco;
    QString agencia;
    QString digitoAgencia;
    QString conta;
    QString digitoConta;
    QString tipoConta;
    QString cnpjCpf;
    QString usuario;
    QImage logotipo;
};
std::unique_ptr<report::BandedReport> relatorioComprovante(const ComprovanteAdiantamento& c);

struct ReciboAdiantamento {
    double valor = 0;
    // The buying company.
    QString razaoSocial;
    QString filial;
    QString endereco;
    QString inscricaoEstadual;
    QString fax;
    QString cgc;
    QString cidade;
    // The producer of the order.
    QString pecuarista;
    QString inscricao;
    QString uf;
    QString propriedade;
    QString cidadePecuarista;
    QString cpfCnpj;
    QString emissao; // the order's issue date, "dd/mm/yyyy"
    QImage logotipo;
};
std::unique_ptr<report::BandedReport> relatorioRecibo(const ReciboAdiantamento& r);

} // namespace erp::lots_settlement
