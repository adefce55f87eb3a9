#pragma once
// The settlement report's arithmetic, apart from the database: the facts of an order's listed lots go
// in, the rows of the report's datasets come out (layout A merged per line kind, layouts B and C and the
// contract layout one row per lot-price line). Halves go away from zero (r2, r4), as the server rounds.
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <map>
#include <vector>

namespace erp::lots_settlement::acerto_relatorio {

double r2(double v);
double r4(double v);

// A lot-price line with its descriptions.
struct Preco {
    qint64 idLote = 0;
    QString tipoPeso; // "M" carcass weight, "V" live weight
    double quantidade = 0, peso = 0, pesoLiquido = 0, valorUnitario = 0;
    QVariant graxaria; // the typification's rendering flag as stored
    QString classificacao, especie, tipificacao, sigla, qualidade, idade, desdeAte;
    QVariant descontoTipificacao, desconto; // the typification's discount; the line's own
    double pauta = 0;                       // reference value of the line's pauta species
    // Layouts B, C and contract.
    QString especiePauta;
    double pesoInicial = 0;
    QVariant percentualDesconto, percDescontoDestino, percDescontoQualidadeDest;
    QString linhaAbate, faixa, habilitacao;
    QVariant percentualDescontoClassificacao;
    QVariant valorBonusDesconto, acrescimoHabilitacao;
    QString tipoValor, tpAcrescimoHabilitacao, tipoDescontoClassificacao;
};

struct Lote {
    qint64 id = 0;
    QVariant numero, sequencia, dataInicio;
    QString observacoes;
    int habilitadoUe = 0;
    QVariant cabecasRecebidas;                      // NULL: unknown
    QVariant percFidelidade, percUe, percQualidade; // NULL: no bonus row
};

struct Acerto {
    qint64 id = 0;
    bool vivo = true; // CANCELADO 0
    double valorFunrural = 0, aliquotaFunrural = 0, despesas = 0, adiantamento = 0;
    QVariant fundesaCabeca;
    double irrf = 0, csll = 0;
    std::vector<qint64> lotes;
};

// An item of an entry invoice with what the funds read of it.
struct ItemNota {
    qint64 idAcerto = 0;
    bool pessoaJuridica = false;
    double quantidade = 0, pauta = 0;
    QVariant pautaFundepec, pautaFundeinfra;             // reference values per head on the invoice
    double aliquotaFundepec = 0, aliquotaFundeinfra = 0; // the settlement's rates
};

struct Fundo {
    QVariant fundepec, fundeinfra; // NULL: none
};

struct Ordem {
    qint64 id = 0;
    bool pesoMorto = true;
    bool funruralLivre = false;
    QString unidade; // "@": prices per arroba
    double aliquotaFunrural = 0;
    int graxaria = 0, informaAdto = 0, reciboUnico = 0;
    double adiantamento = 0; // typed
    int imprimeInss = 0, programaBonus = 0, participaProgramaBonus = 0;
    double aliquotaFundepec = 0, aliquotaFundeinfra = 0; // the company parameters'
    double descontoTfsa = 0, comissao = 0, frete = 0, gta = 0;
    std::vector<Lote> lotes;             // listed lots, by id
    std::vector<Preco> precos;           // lines of every lot of the order
    std::vector<Acerto> acertos;         // every settlement of the order
    std::vector<ItemNota> itensA;        // items of the settlements' own invoices (layout A, natural persons)
    std::vector<ItemNota> itensListados; // items of the invoices listed for the settlements
    QVariantMap cabecalho;               // columns the same on every row (names, e-mails, currency...)
};

// Lots listed in more than one live settlement, each with its settlements ("12: 5, 7"); empty when none.
QStringList lotesEmVariosAcertos(const Ordem& o);

// The lot's Funrural settled by its live settlement, shared over the settlement's lots with the remainder
// on the smallest lot; 0 when none (or the order is Funrural-free).
double funruralAcertado(const Ordem& o, qint64 idLote);
std::map<qint64, double> funruralAcertadoPorLote(const Ordem& o);
// Fundesa of a lot: r2(heads of its lines of the order's weight type × per head); NULL without one.
QVariant fundesaLote(const Ordem& o, qint64 idLote);
Fundo fundosA(const Ordem& o);
Fundo fundosB(const Ordem& o);

std::vector<QVariantMap> linhasA(const Ordem& o);
// `contrato`: the contract layout's price build-up instead of the discounts of layout B. Contract fields
// of the order travel in `cabecalho` (VALOR_BASE_MACHO, PERCENTUAL_ACRESCIMO_FUNRURAL, AJUSTE_MACHO_PRAZO,
// TIPO_AJUSTE_MACHO_PRAZO, CIFRA).
std::vector<QVariantMap> linhasB(const Ordem& o, bool contrato);

// Contract: the base price of the order; 0 when a part is missing.
double valorBaseContrato(const QVariant& base, const QVariant& acrescimoFunrural, const QVariant& ajuste,
                         const QString& tipoAjuste);
double valorNegociado(double base, const QVariant& bonus, const QString& tipoValor, const QVariant& acrescimo,
                      const QString& tipoAcrescimo);
double valorAcerto(double negociado, double descontoClassificacao, const QString& tipoDescontoClassificacao,
                   double descontoTipificacao);

// Layout C's producer invoices against the settlement: "500,00 (Complemento)" or "500,00 (Devolução)".
QString complementoDevolucao(double valorAcerto, double somaNotas);
// The database's "FM999G999G999D90" with Brazilian separators: "10.500,00", "0,50".
QString numeroBanco(double v);

// The template's placeholders, every occurrence, left to right, the inserted text not scanned again.
QString substitui(QString texto, const std::vector<std::pair<QString, QString>>& valores);

} // namespace erp::lots_settlement::acerto_relatorio
