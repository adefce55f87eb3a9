// Schema TORQA_PEC, the life cycle of an order: approval history, transport plannings that lock the undo of
// a closing, negotiated prices against the price table, and the reasons for a changed lot price.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

namespace {
TableDecl table(const char* name, std::vector<ColumnDecl> columns, QStringList key) {
    return TableDecl{
        QStringLiteral("TORQA_PEC"), QString::fromLatin1(name), std::move(columns), std::move(key), {}};
}
const char* const kId = "NUMBER(10)";
} // namespace

void declareTorqaPecAprovacao(Catalogue& c) {
    // One row per approval event: TIPO 'AP' approved (manually or automatically), 'CA' approval undone.
    c.add(table("HISTORICO_APROVACAO_COMPRA",
                {{"ID_HISTORICO_APROVACAO_COMPRA", kId, "NOT NULL"},
                 {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"},
                 {"TIPO", "VARCHAR2(2)", "NOT NULL"}},
                {"ID_HISTORICO_APROVACAO_COMPRA"}));
    c.add(IndexDecl{
        "TORQA_PEC.HISTORICO_APROVACAO_COMPRA", "IX_HISTORICO_APROVACAO_OC", {"ID_ORDEM_COMPRA_GADO"}});
    c.add(SequenceDecl{"TORQA_PEC.SQ_HISTORICO_APROVACAO_COMPRA", 1});

    // Transport plannings of an order; a finished one (DATA_ENCERRAMENTO set) keeps the order closed.
    c.add(table("TRANSPORTE_ANIMAL",
                {{"ID_TRANSPORTE_ANIMAL", kId, "NOT NULL"},
                 {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"},
                 {"DATA_ENCERRAMENTO", "DATE", ""}},
                {"ID_TRANSPORTE_ANIMAL"}));
    c.add(IndexDecl{"TORQA_PEC.TRANSPORTE_ANIMAL", "IX_TRANSPORTE_ANIMAL_OC", {"ID_ORDEM_COMPRA_GADO"}});

    // Reasons for changing the unit price of a lot price.
    c.add(table("MOTIVO_RECLASSIFICACAO",
                {{"ID_MOTIVO_RECLASSIFICACAO", kId, "NOT NULL"}, {"DESCRICAO", "VARCHAR2(100)", ""}},
                {"ID_MOTIVO_RECLASSIFICACAO"}));
}

} // namespace erp::erpdb
