#pragma once
// The cost allocation's decisions as plain functions: who may change the rows, whether the rows add up to
// the title, when an entry invoice's title keeps its rows in line with the invoice.
#include <QString>
#include <QVariant>

namespace erp::payables {

enum class AcaoRateio { Adicionar = 0, Alterar = 1, Excluir = 2 };
QString palavraAcao(AcaoRateio acao);

struct EntradaPermissaoRateio {
    AcaoRateio acao = AcaoRateio::Adicionar;
    QVariant permiteExcluirDistribFin; // the employee's flag; invalid without an employee row
    bool aprovacaoPagamento = false;   // APROVACAO_PAGAMENTO = 1
    QString situacaoAprovacao;         // of the title
    QString origem;                    // of the title
    QVariant alterarDistribuicao;      // the employee's flag; invalid without an employee row
};
// Empty when allowed, else the information to show.
QString permissaoRateio(const EntradaPermissaoRateio& e);

// The total check: both amounts as "##,###,###,##0.00" texts; empty when they agree, else the error.
QString conferenciaRateio(double valorTitulo, double somaRateio);

// The lock of the rows of a title from an entry invoice (days are day numbers; invalid when unset).
struct EntradaTravaNota {
    bool temNota = false; // SEQUENCIAL_NOTA_ENTRADA set
    QString origemTitulo; // the title's ORIGEM
    QString origemNota;   // the invoice's ORIGEM
    QVariant dataSistema; // Data_Sistema_Custo_NE
    QVariant dataEntrada; // the invoice's DATA_ENTRADA
};
bool rateioTravadoPelaNota(const EntradaTravaNota& e);
inline const QString kMensagemTravaNota = QStringLiteral(
    "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de "
    "Entrada, é necessário ajustar a Distribuição Financeira da Nota!");

// "(" + trimmed code + ") " + trimmed description; empty without a code.
QString descricaoComCodigo(const QVariant& codigo, const QString& descricao);

} // namespace erp::payables
