/*
 * Builds rows in memory as column/value pairs and inserts them through erpdb::insertRow when grava
 * is called; until then nothing reaches the database. Orders and lots also hold their child rows,
 * stamp them with their own id as they are added, and write them after themselves. The overloads
 * taking a test database just forward to its session.
 */
#include "support/Seeds.h"

#include "platform/core/Format.h"
#include "platform/erpdb/Rows.h"
#include "support/ErpTestDatabase.h"

namespace erp::test::seed {

Linha& Linha::com(const QString& coluna, const QVariant& valor) {
    // Only a value whose type is exactly QDate is converted, to the day number of the start of
    // that day; a QDateTime, number or text is stored as given.
    m_valores.set(coluna, valor.typeId() == QMetaType::QDate
                              ? QVariant(core::DateTimeToDays(valor.toDate().startOfDay()))
                              : valor);
    return *this;
}

void Linha::grava(db::Session& sessao) const {
    erpdb::insertRow(sessao, m_tabela, m_valores);
}

void Linha::grava(ErpTestDatabase& banco) const {
    grava(banco.session());
}

Item::Item(int id) : Linha(QStringLiteral("TORQA_PEC.ITEM_ORDEM_COMPRA_GADO")) {
    com(QStringLiteral("ID_ITEM_ORDEM_COMPRA_GADO"), id);
}

Pagamento::Pagamento(int id, const QString& forma, double porcentagem)
    : Linha(QStringLiteral("TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA")) {
    com(QStringLiteral("ID_FORMA_PAGAMEN_ORDEM_COMPRA"), id);
    com(QStringLiteral("FORMA_PAGAMENTO"), forma);
    com(QStringLiteral("PORCENTAGEM"), porcentagem);
}

Ordem::Ordem(int id) : Linha(QStringLiteral("TORQA_PEC.ORDEM_COMPRA_GADO")), m_id(id) {
    com(QStringLiteral("ID_ORDEM_COMPRA_GADO"), id);
    com(QStringLiteral("TIPO_REGISTRO"), QStringLiteral("C"));
    empresa(1);
    linha(10);
    situacao(QStringLiteral("PE"));
    com(QStringLiteral("CODIGO_INDICE"), 1);
    com(QStringLiteral("ID_ENTIDADE_PROPRIETARIO"), 1);
    com(QStringLiteral("ID_PROPRIEDADE_RURAL"), 1);
    com(QStringLiteral("CABECA"), 40);
}

Ordem& Ordem::abate(const QDate& dia) {
    com(QStringLiteral("DATA_COMPRA"), dia);
    return com(QStringLiteral("DATA_ABATE"), dia);
}

Ordem& Ordem::item(Item item) {
    // The id comes from the constructor argument kept in m_id, so Ordem(7).item(Item(3)) gives
    // item 3 order 7. The item is taken by value, so the caller's own copy is not stamped.
    item.com(QStringLiteral("ID_ORDEM_COMPRA_GADO"), m_id);
    // Stored as a plain Linha; Item adds no fields, so nothing is lost.
    m_linhas.push_back(std::move(item));
    return *this;
}

Ordem& Ordem::pagamento(Pagamento pagamento) {
    pagamento.com(QStringLiteral("ID_ORDEM_COMPRA_GADO"), m_id);
    m_linhas.push_back(std::move(pagamento));
    return *this;
}

void Ordem::grava(db::Session& sessao) const {
    // The order goes in before the rows that refer to it. grava is not virtual: called through a
    // Linha reference, it would insert the order row alone.
    Linha::grava(sessao);
    for (const Linha& l : m_linhas)
        l.grava(sessao);
}

void Ordem::grava(ErpTestDatabase& banco) const {
    grava(banco.session());
}

// The lot only refers to its order by id; writing the lot does not write the order.
Lote::Lote(int id, int ordem) : Linha(QStringLiteral("TORQA_PEC.LOTE_ABATE")), m_id(id) {
    com(QStringLiteral("ID_LOTE_ABATE"), id);
    com(QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem);
}

Lote& Lote::pesagem(int id, double peso1, double peso2) {
    m_pesagens.push_back(Linha(QStringLiteral("TORQA_PEC.CARCACA_PESAGEM"))
                             .com(QStringLiteral("ID_CARCACA_PESAGEM"), id)
                             .com(QStringLiteral("ID_LOTE_ABATE"), m_id)
                             .com(QStringLiteral("PESO1"), peso1)
                             .com(QStringLiteral("PESO2"), peso2));
    return *this;
}

void Lote::grava(db::Session& sessao) const {
    Linha::grava(sessao);
    for (const Linha& p : m_pesagens)
        p.grava(sessao);
}

void Lote::grava(ErpTestDatabase& banco) const {
    grava(banco.session());
}

} // namespace erp::test::seed
