// The paying banks of the modality editor: which banks remit electronic payments, the payment codes,
// DOC and TED purposes and service types of the banks whose lists live in the database (041, 422, 637,
// 756), the INSS payment parameters and the companies as payers. Demo: a modality row on each bank tab.
#include <QVariant>
#include <cmath>

#include "platform/db/Session.h"
#include "platform/erpdb/Area.h"
#include "platform/erpdb/areas/AreaSupport.h"

namespace erp::erpdb {

namespace {

using area::tabela;

// Extends the payable-modality schema and seeds it with demo rows. The declaring step adds the
// bank flag, wider modality columns and two list tables with the views that read them, and the
// demo step then writes to all of these, so it relies on the schema being in place. The demo goes
// from banks to lists to modality rows. That last stage hangs its rows on titles, advances and
// cattle orders it only reads, and ends early when no title qualifies. Statements that return
// nothing go through a small binding helper, while queries call the session directly to get a
// result set.
void declare(Catalogue& c) {
    // The flag is nullable and has no default here, so a bank inserted without it holds null until
    // something sets it, as the demo does for the whole table.
    c.addColumns("TORQA_FIN.BANCO", {{"REMESSA_PAGAMENTO_ELETRONICO", "NUMBER(1)", ""}});
    // Citibank's codes have three digits and Safra's are words; some captions are long.
    c.widenColumn("TORQA_FIN.TITULO_PAGAR_MODALIDADE", "MODALIDADE_PAGAMENTO", "VARCHAR2(3)");
    // The same width as DESCRICAO_MODALIDADE in the bank list table below, so a caption copied
    // from the list fits in the modality row. Change the two together.
    c.widenColumn("TORQA_FIN.TITULO_PAGAR_MODALIDADE", "DESCRICAO_MODALIDADE", "VARCHAR2(100)");
    // Three characters are needed by the Safra demo row, which stores 'OUT' here.
    c.widenColumn("TORQA_FIN.TITULO_PAGAR_MODALIDADE", "TIPO_DOCUMENTO", "VARCHAR2(3)");
    // The bank is part of the key because banks reuse codes: '01' is listed for 41, 637 and 756,
    // each with its own caption.
    c.add(tabela("TORQA_FIN", "MODALIDADE_PAGAMENTO_BANCO",
                 {{"CODIGO_BANCO", "NUMBER(5)", "NOT NULL"},
                  {"MODALIDADE_PAGAMENTO", "VARCHAR2(3)", "NOT NULL"},
                  {"DESCRICAO_MODALIDADE", "VARCHAR2(100)", ""},
                  {"TIPO", "VARCHAR2(10)", ""},
                  {"EVIAR_OBSERVACAO", "NUMBER(1)", ""}},
                 {"CODIGO_BANCO", "MODALIDADE_PAGAMENTO"}));
    // One table holds three kinds of list, told apart by LISTA: 'DOC', 'SERVICO' and 'TED'. LISTA
    // belongs to the key because the same code may occur in two lists of one bank, as '20' does
    // under DOC and SERVICO.
    c.add(tabela("TORQA_FIN", "FINALIDADE_PAGAMENTO_BANCO",
                 {{"CODIGO_BANCO", "NUMBER(5)", "NOT NULL"},
                  {"LISTA", "VARCHAR2(20)", "NOT NULL"},
                  {"CODIGO", "VARCHAR2(5)", "NOT NULL"},
                  {"DESCRICAO", "VARCHAR2(100)", ""}},
                 {"CODIGO_BANCO", "LISTA", "CODIGO"}));
    // Passes the list columns through unrenamed. EVIAR_OBSERVACAO is spelled the same in the
    // table, this view and the demo insert, so a change of spelling has to reach all three.
    c.add(ViewDecl{"TORQA_FIN.V_DESCRICAO_MODALIDADE_PAGTO",
                   "SELECT MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, EVIAR_OBSERVACAO"
                   " FROM TORQA_FIN.MODALIDADE_PAGAMENTO_BANCO"});
    // This view and the next two each cut one list out of the shared table and rename CODIGO and
    // DESCRICAO for it. LISTA itself is not exposed, and a row whose LISTA matches none of the
    // three literals shows up in no view. CODIGO_BANCO stays so that readers can filter by bank.
    c.add(ViewDecl{"TORQA_FIN.V_FINALIDADE_DOC_PAGTO",
                   "SELECT CODIGO FINALIDADE_DOC, DESCRICAO DESCRICAO_FINALIDADE_DOC, CODIGO_BANCO"
                   " FROM TORQA_FIN.FINALIDADE_PAGAMENTO_BANCO WHERE LISTA = 'DOC'"});
    c.add(ViewDecl{"TORQA_FIN.V_COMP_TIPO_SERVICO_PAGTO",
                   "SELECT CODIGO COMP_TIPO_SERVICO, DESCRICAO DESCRICAO_COMP_TIPO_SERVICO, CODIGO_BANCO"
                   " FROM TORQA_FIN.FINALIDADE_PAGAMENTO_BANCO WHERE LISTA = 'SERVICO'"});
    c.add(ViewDecl{"TORQA_FIN.V_FINALIDADE_TED_PAGTO",
                   "SELECT CODIGO FINALIDADE_TED, DESCRICAO DESCRICAO_FINALIDADE_TED, CODIGO_BANCO"
                   " FROM TORQA_FIN.FINALIDADE_PAGAMENTO_BANCO WHERE LISTA = 'TED'"});
}

// Runs one statement and discards any result. Values are bound by name, without the colon: {"B",
// 41} fills :B. With no list given the statement runs without binds.
void executa(db::Session& s, const QString& sql,
             std::initializer_list<std::pair<const char*, QVariant>> valores = {}) {
    db::Binds b;
    // Only the name is converted here. Accented text must already be a QString made with fromUtf8
    // when it reaches the list, as the callers below do.
    for (const auto& [nome, valor] : valores)
        b.set(QString::fromLatin1(nome), valor);
    s.execute(sql, b);
}

void demo(db::Session& s, const DemoOptions&) {
    // The paying banks: those the earlier areas left out, every one remitting electronically.
    for (const auto& [banco, nome] :
         std::initializer_list<std::pair<int, const char*>>{{41, "Banco do Estado do Rio Grande do Sul S.A."},
                                                            {356, "Banco Real S.A."},
                                                            {399, "HSBC Bank Brasil S.A."},
                                                            {409, "Unibanco S.A."},
                                                            {422, "Banco Safra S.A."},
                                                            {637, "Banco Sofisa S.A."},
                                                            {745, "Banco Citibank S.A."}}) {
        db::ResultSet rs;
        // The bank is looked up first so that one already present keeps its row and name, and the
        // insert does not add its code a second time.
        s.execute(
            QStringLiteral("SELECT COUNT(*) FROM TORQA_FIN.BANCO WHERE CODIGO_BANCO = :B"),
            [&] {
                db::Binds b;
                b.set(QStringLiteral("B"), banco);
                return b;
            }(),
            &rs);
        // COUNT(*) yields one row even when nothing matches, so the zero test is what normally
        // decides; the test for no rows protects the access to rows[0].
        if (rs.rows.empty() || rs.rows[0][0].toInt() == 0)
            executa(s, QStringLiteral("INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (:B, :N)"),
                    {{"B", banco}, {"N", QString::fromUtf8(nome)}});
    }
    // There is no WHERE clause: banks that were already in the table get the flag too, not just
    // those of the loop above. It has to follow the loop, whose insert leaves the column unset.
    executa(s, QStringLiteral("UPDATE TORQA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 1"));
    // The database lists, within the code groups the editor knows.
    struct M {
        int banco;
        const char* codigo;
        const char* descricao;
    } lista[] = {
        {41, "01", "Crédito em Conta Corrente Banrisul"},
        {41, "03", "DOC"},
        {41, "05", "Crédito em Conta Poupança"},
        {41, "10", "Ordem de Pagamento"},
        {41, "41", "TED Outra Titularidade"},
        {41, "43", "TED Mesma Titularidade"},
        {41, "45", "Transferências via PIX"},
        {41, "20", "Pagamento com Autenticação"},
        {41, "30", "Liquidação de Títulos do Próprio Banco"},
        {41, "31", "Pagamento de Títulos de Outros Bancos"},
        {41, "11", "Pagamento de Contas e Tributos com Código de Barras"},
        {41, "16", "Tributo - DARF Normal"},
        {41, "17", "Tributo - GPS (Guia da Previdência Social)"},
        {41, "18", "Tributo - DARF Simples"},
        {422, "CC", "Crédito em Conta Corrente"},
        {422, "DOC", "DOC"},
        {422, "TED", "TED"},
        {422, "CHQ", "Cheque Administrativo"},
        {422, "CAB", "Cobrança Safra"},
        {422, "COB", "Cobrança Outros Bancos"},
        {637, "01", "Crédito em Conta Corrente"},
        {637, "03", "DOC/TED"},
        {637, "05", "Crédito em Conta Poupança"},
        {637, "41", "TED Outra Titularidade"},
        {637, "43", "TED Mesma Titularidade"},
        {637, "44", "TED para Conta Investimento"},
        {637, "50", "Débito em Conta Corrente"},
        {637, "30", "Liquidação de Títulos do Próprio Banco"},
        {637, "31", "Pagamento de Títulos de Outros Bancos"},
        {637, "11", "Pagamento de Contas e Tributos com Código de Barras"},
        {637, "16", "Tributo - DARF Normal"},
        {637, "17", "Tributo - GPS (Guia da Previdência Social)"},
        {637, "22", "Tributo - GARE-SP ICMS"},
        {637, "45", "Pix Transferência"},
        {637, "47", "Pix QR-CODE"},
        {756, "01", "Crédito em Conta Corrente"},
        {756, "03", "DOC/TED"},
        {756, "05", "Crédito em Conta Poupança"},
        {756, "41", "TED Outra Titularidade"},
        {756, "43", "TED Mesma Titularidade"},
        {756, "30", "Liquidação de Títulos do Próprio Banco"},
        {756, "31", "Pagamento de Títulos de Outros Bancos"},
        {756, "11", "Pagamento de Contas e Tributos com Código de Barras"},
        {756, "16", "Tributo - DARF Normal"},
        {756, "17", "Tributo - GPS (Guia da Previdência Social)"},
        {756, "18", "Tributo - DARF Simples"},
    };
    // TIPO 'P' and EVIAR_OBSERVACAO 0 are the same for each row, so the array carries only bank,
    // code and caption. The captions contain accents and are read as UTF-8; the codes are plain
    // ASCII.
    for (const auto& m : lista)
        executa(
            s,
            QStringLiteral(
                "INSERT INTO TORQA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO,"
                " DESCRICAO_MODALIDADE, TIPO, EVIAR_OBSERVACAO) VALUES (:B, :C, :D, 'P', 0)"),
            {{"B", m.banco}, {"C", QString::fromLatin1(m.codigo)}, {"D", QString::fromUtf8(m.descricao)}});
    // The three banks get the same six rows, eighteen in all. Safra (422) has payment codes above
    // but no purposes or service types here, so the three purpose views return nothing for it from
    // this data.
    for (int banco : {41, 637, 756})
        for (const auto& [lista2, codigo, descricao] :
             std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"DOC", "20", "Pagamento a Fornecedores"},
                 {"DOC", "99", "Outros"},
                 {"SERVICO", "01", "Crédito em Conta"},
                 {"SERVICO", "20", "Pagamento Fornecedores"},
                 {"TED", "5", "Pagamento a Fornecedores"},
                 {"TED", "10", "Crédito em Conta"}})
            executa(s,
                    QStringLiteral(
                        "INSERT INTO TORQA_FIN.FINALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, LISTA, CODIGO,"
                        " DESCRICAO) VALUES (:B, :L, :C, :D)"),
                    {{"B", banco},
                     {"L", QString::fromLatin1(lista2)},
                     {"C", QString::fromLatin1(codigo)},
                     {"D", QString::fromUtf8(descricao)}});

    // A row on each bank tab, on the pending orders' titles the buyer opens from the order; Banco Real's
    // and Itaú's slip beside the dollar title's PIX row, on the nearest slaughter, for the roads.
    db::ResultSet primeiro;
    // MIN without grouping returns one row holding null when no title matches, which is why the
    // loop below tests for null as well as for an empty result.
    s.execute(QStringLiteral("SELECT MIN(SEQUENCIAL_TITULO_PAGAR) FROM TORQA_FIN.TITULO_PAGAR"
                             " WHERE ORIGEM = 'A' AND CODIGO_INDICE = 2"),
              {}, &primeiro);
    db::ResultSet rs;
    // Titles that already have a modality are left out, and the earliest slaughter date comes
    // first. The order matters because the rows below take titles from the front of this result.
    s.execute(QStringLiteral("SELECT T.SEQUENCIAL_TITULO_PAGAR, T.VALOR FROM TORQA_FIN.TITULO_PAGAR T,"
                             " TORQA_PEC.ADIANTAMENTO_COMPRA_GADO A, TORQA_PEC.ORDEM_COMPRA_GADO C"
                             " WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
                             " AND C.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO AND T.ORIGEM = 'A'"
                             " AND T.SITUACAO_APROVACAO = 'N' AND C.SITUACAO = 'PE' AND C.CODIGO_EMPRESA = 1"
                             " AND C.DATA_ABATE >= TRUNC(SYSDATE) AND NOT EXISTS (SELECT 1 FROM"
                             " TORQA_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.SEQUENCIAL_TITULO_PAGAR ="
                             " T.SEQUENCIAL_TITULO_PAGAR) ORDER BY C.DATA_ABATE, T.SEQUENCIAL_TITULO_PAGAR"),
              {}, &rs);
    // Without a title to hang them on no modality rows are written, but the banks and lists
    // inserted above remain.
    if (rs.rows.empty()) return;
    // One modality row per entry. For 41, 422, 637 and 756 the code and caption repeat an entry of
    // the lists above, so keep them in step. The extra text is spliced into an UPDATE as SQL, not
    // bound, so it must be a literal fragment starting with a comma, or empty.
    struct Linha {
        int banco;
        const char* codigo;
        const char* descricao;
        const char* extra; // further columns and values
    } linhas[] = {
        {356, "17", "Tributo - GPS (Guia da Previdência Social)", ""},
        {1, "01", "Crédito em Conta Corrente", ""},
        {33, "16", "Tributo - DARF Normal", ""},
        {41, "45", "Transferências via PIX", ", TIPO_CHAVE = '05', CODIGO_COMPENSACAO = '009'"},
        {237, "41", "TED - Outra Titularidade \t", ""},
        {341, "30", "PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", ""},
        {399, "34", "Arrecadação de Tributos Federais", ""},
        {409, "07", "Tributo - GPS (Guia da Previdência Social)", ""},
        {745, "073", "Cheque administrativo", ", CODIGO_FILIAL = '001'"},
        {637, "47", "Pix QR-CODE", ""},
        {756, "03", "DOC/TED", ", CODIGO_COMPENSACAO = '700'"},
        {422, "DOC", "DOC",
         ", CODIGO_COMPENSACAO = '01', TIPO_DOCUMENTO = 'OUT', INDICATIVO_FORMA_PAGAMENTO = '01'"},
    };
    // Incremented before use, so the twelve rows get ids 44001 to 44012.
    int id = 44000;
    size_t i = 0;
    for (const auto& l : linhas) {
        // Only banks 356 and 341 use the title from the first query. If it found none, they take a
        // pending title like the other banks.
        const bool dolar =
            (l.banco == 356 || l.banco == 341) && !primeiro.rows.empty() && !primeiro.rows[0][0].isNull();
        // The remainder starts again from the first title when there are fewer titles than rows.
        // With three titles and a dollar title found, banks 1, 33 and 41 take titles 0, 1 and 2,
        // and 237 takes title 0 again.
        const QVariant titulo = dolar ? primeiro.rows[0][0] : rs.rows[i % rs.rows.size()][0];
        // Five percent of the title's value, rounded to cents: 1234.56 * 5 = 6172.8, rounded to
        // 6173, gives 61.73. Rows on the dollar title carry a fixed 1.0.
        const double valor = dolar ? 1.0 : std::round(rs.rows[i % rs.rows.size()][1].toDouble() * 5) / 100;
        // Cancels the increment that follows, so a dollar row uses up no pending title. On the
        // first entry i is 0 and wraps to the largest size_t, which is well defined for an
        // unsigned type, and the increment brings it back to 0.
        if (dolar) --i;
        ++i;
        ++id;
        executa(s,
                QStringLiteral(
                    "INSERT INTO TORQA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
                    " SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_INDICE, CODIGO_BANCO_MODALIDADE,"
                    " MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, RAZAO_SOCIAL_FAVORECIDO,"
                    " TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO, CODIGO_BANCO_FORNECEDOR,"
                    " CODIGO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR)"
                    " VALUES (:ID, :T, :V, 1, :B, :C, :D, 'PRODUTOR DEMO', 'F', '52998224725', 237, '3381',"
                    " '45871', '2')"),
                {{"ID", id},
                 {"T", titulo},
                 {"V", valor},
                 {"B", l.banco},
                 {"C", QString::fromLatin1(l.codigo)},
                 {"D", QString::fromUtf8(l.descricao)}});
        // Setting the id to itself changes nothing, but gives the fragment's leading comma
        // something to follow. Bank 745 becomes SET ID_TITULO_PAGAR_MODALIDADE = :ID,
        // CODIGO_FILIAL = '001', with :ID bound to 44009.
        if (*l.extra)
            executa(s,
                    QStringLiteral(
                        "UPDATE TORQA_FIN.TITULO_PAGAR_MODALIDADE SET ID_TITULO_PAGAR_MODALIDADE = :ID") +
                        QString::fromUtf8(l.extra) +
                        QStringLiteral(" WHERE ID_TITULO_PAGAR_MODALIDADE = :ID"),
                    {{"ID", id}});
    }
}

} // namespace

// The demo reads titles, advances and orders that it does not create, so this area has to come
// after those that fill them. It registers no stored packages.
ERP_AREA(.name = "payment_modalities", .rank = 225, .declare = declare, .demo = demo)

} // namespace erp::erpdb
