// Demo rows of the order list: production lines, producers with their properties, assessors, buyers,
// origins and a few months of orders in every state around today, so the planner is full on first run.
#include <QDate>
#include <QRandomGenerator>

#include "platform/core/Format.h"
#include "platform/db/Session.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/areas/DemoRows.h"

namespace erp::erpdb {

using demo::dia;

namespace {

// Fills the order tables with a repeatable demo set built around today's date, each statement
// going through one helper that binds named values and executes the SQL. Fixed master rows come
// first, then the employees' entities, then orders with their items, payment and monitoring
// answer, and last the totals, closed forecasts, holiday and cash allowance. Orders take their ids
// from a sequence while a local counter follows it, and that counter is what the child rows store.
// One seeded random generator feeds the orders, so the order of its draws decides the data.
void run(db::Session& s, const char* sql,
         std::initializer_list<std::pair<const char*, QVariant>> values = {}) {
    // Without values the binds stay empty, which is how the fixed statements run. Bind names are
    // plain ASCII, so Latin-1 is enough for them.
    db::Binds b;
    for (const auto& [name, value] : values)
        b.set(QString::fromLatin1(name), value);
    // The SQL has to be read as UTF-8 because literals such as 'Dólar' and 'Goiânia' stand in the
    // text itself; Latin-1 would store garbled accents.
    s.execute(QString::fromUtf8(sql), b);
}

} // namespace

// Expects TORQA_VEN.ENTIDADE to be filled beforehand with ids up to 330. The fixed statements
// select from it, and the orders later draw producers 1 to 300 and assessors 301 to 330 without
// looking them up.
void generateDemoOrdemCompra(db::Session& s) {
    // LINHA_PRODUCAO, PERMISSAO_APROVACAO and some others are inserted without a column list, so
    // their values follow the declared column order and a new column there needs a value here.
    // Producer, property and entity share one id up to 300, which lets an order bind one number
    // for both owner and property. Entity 10, for example, gets PREVIDENCIA 'S', 'Fazenda Boa
    // Vista', CEP 78200-000, 'GO-10-CAR', and distances 30 and 150.
    const char* fixed[] = {
        "INSERT INTO TORQA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real')",
        "INSERT INTO TORQA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'Dólar')",
        "INSERT INTO TORQA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, 'Goiânia', 'GO')",
        "INSERT INTO TORQA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (2, 'Rio Verde', 'GO')",
        "INSERT INTO TORQA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (3, 'Cáceres', 'MT')",
        "INSERT INTO TORQA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (4, 'Corumbá', 'MS')",
        "INSERT INTO TORQA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('74000-000', 1)",
        "INSERT INTO TORQA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('75900-000', 2)",
        "INSERT INTO TORQA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('78200-000', 3)",
        "INSERT INTO TORQA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79300-000', 4)",
        "INSERT INTO TORQA_PCP.LINHA_PRODUCAO VALUES (1, 1, 'Abate Bovinos', 1, 'M', 0, 0)",
        "INSERT INTO TORQA_PCP.LINHA_PRODUCAO VALUES (2, 1, 'Abate Noturno', 1, 'M', 0, 0)",
        "INSERT INTO TORQA_PCP.LINHA_PRODUCAO VALUES (3, 1, 'Desossa', 1, 'D', 0, 0)",
        "INSERT INTO TORQA_PCP.LINHA_PRODUCAO VALUES (4, 2, 'Abate Bovinos MT', 1, 'M', 1, 0)",
        "INSERT INTO TORQA_PCP.LINHA_PRODUCAO VALUES (5, 2, 'Abate Antigo', 0, 'M', 0, 0)",
        "INSERT INTO TORQA_PCP.LINHA_PRODUCAO VALUES (6, 3, 'Abate Pantanal', 1, 'M', 0, 0)",
        "INSERT INTO TORQA_PEC.PARAMETROS (CODIGO_EMPRESA, FILTRA_ORDEM_FECHADA, APROVACAO_ORDEM_COMPRA, "
        "BLOQ_NEGOCIACAO_OC_APROVADA, IMPRIME_DESPESAS_ACESSORIAS_OC, ATIVA_ALCADA_COMPRA, "
        "UTILIZA_VALIDADE_OC, HABILITADO_UE, DIAS_LIMITE_ABATE, UTILIZA_ALIQUOTA_DESCONTO, IMPRIME_INSS, "
        "DESCRICAO_FUNRURAL, FUNRURAL_PESSOA_FISICA) VALUES "
        "(1, 0, 1, 1, 0, 1, 0, 1, 60, 1, 1, 'Funrural', 1.5)",
        "INSERT INTO TORQA_PEC.PARAMETROS (CODIGO_EMPRESA, FILTRA_ORDEM_FECHADA, APROVACAO_ORDEM_COMPRA, "
        "BLOQ_NEGOCIACAO_OC_APROVADA, IMPRIME_DESPESAS_ACESSORIAS_OC, ATIVA_ALCADA_COMPRA, "
        "UTILIZA_VALIDADE_OC, HABILITADO_UE, DIAS_LIMITE_ABATE, UTILIZA_ALIQUOTA_DESCONTO, IMPRIME_INSS, "
        "DESCRICAO_FUNRURAL, FUNRURAL_PESSOA_FISICA) VALUES "
        "(2, 0, 0, 0, 1, 0, 1, 0, 60, 0, 0, NULL, NULL)",
        "INSERT INTO TORQA_PEC.PARAMETROS (CODIGO_EMPRESA, FILTRA_ORDEM_FECHADA, APROVACAO_ORDEM_COMPRA, "
        "BLOQ_NEGOCIACAO_OC_APROVADA, IMPRIME_DESPESAS_ACESSORIAS_OC, ATIVA_ALCADA_COMPRA, "
        "UTILIZA_VALIDADE_OC, HABILITADO_UE, DIAS_LIMITE_ABATE, UTILIZA_ALIQUOTA_DESCONTO, IMPRIME_INSS, "
        "DESCRICAO_FUNRURAL, FUNRURAL_PESSOA_FISICA) VALUES "
        "(3, 0, 1, 0, 0, 0, 0, 0, 60, 0, 0, NULL, NULL)",
        "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO) VALUES (1, 'Boi', 'M', "
        "1)",
        "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO) VALUES (2, 'Vaca', "
        "'F', 1)",
        "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO) VALUES (3, 'Novilha', "
        "'F', 1)",
        "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO) VALUES (4, 'Garrote', "
        "'M', 1)",
        "INSERT INTO TORQA_PEC.RACA (CODIGO_RACA, DESCRICAO, ID_RACA) VALUES (1, 'Nelore', 11)",
        "INSERT INTO TORQA_PEC.RACA (CODIGO_RACA, DESCRICAO, ID_RACA) VALUES (2, 'Angus', 12)",
        "INSERT INTO TORQA_PEC.RACA (CODIGO_RACA, DESCRICAO, ID_RACA) VALUES (3, 'Cruzamento Industrial', "
        "13)",
        "INSERT INTO TORQA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, "
        "EXIGE_CONFERENCIA_ASSINATURA) VALUES (1, 'MI', 'Mercado Interno', 0)",
        "INSERT INTO TORQA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, "
        "EXIGE_CONFERENCIA_ASSINATURA) VALUES (2, 'UE', 'União Européia', 1)",
        "INSERT INTO TORQA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, "
        "EXIGE_CONFERENCIA_ASSINATURA) VALUES (3, 'CN', 'China', 1)",
        "INSERT INTO TORQA_PEC.PERMISSAO_APROVACAO VALUES (1, 'SUPERVISOR')",
        "INSERT INTO TORQA_PEC.PERMISSAO_APROVACAO VALUES (2, 'SUPERVISOR')",
        "INSERT INTO TORQA_PEC.PERMISSAO_APROVACAO VALUES (3, 'SUPERVISOR')",
        "INSERT INTO TORQA_VEN.TIPO_ENTIDADE VALUES (1, 5, 'Pecuarista')",
        "INSERT INTO TORQA_VEN.TIPO_ENTIDADE VALUES (2, 6, 'Assessor Pecuário')",
        "INSERT INTO TORQA_VEN.TRANSPORTADORA VALUES (1, 'Transportes Boiadeiro Ltda')",
        "INSERT INTO TORQA_VEN.TRANSPORTADORA VALUES (2, 'Rodo Gado Transportes S.A.')",
        "INSERT INTO TORQA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, CANCELAR_ORDEM_COMPRA_GADO, "
        "ALTERA_TAB_DESCONTO_GADO, PERMITE_ALTERAR_PRECOS_LOTE, PERMISSAO_ORDEM_COMPRA_GADO) VALUES "
        "(1, 'Carlos Comprador', 'COMPRADOR', 0, 0, 0, 1)",
        "INSERT INTO TORQA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, CANCELAR_ORDEM_COMPRA_GADO, "
        "ALTERA_TAB_DESCONTO_GADO, PERMITE_ALTERAR_PRECOS_LOTE, PERMISSAO_ORDEM_COMPRA_GADO) VALUES "
        "(2, 'Sérgio Supervisor', 'SUPERVISOR', 1, 1, 1, 1)",
        "INSERT INTO TORQA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, CANCELAR_ORDEM_COMPRA_GADO, "
        "ALTERA_TAB_DESCONTO_GADO, PERMITE_ALTERAR_PRECOS_LOTE, PERMISSAO_ORDEM_COMPRA_GADO) VALUES "
        "(3, 'Marta Originação', NULL, 0, 0, 0, 1)",
        // Entity codes are the ids here; producers are the first 300 entities, assessors the next 30.
        "UPDATE TORQA_VEN.ENTIDADE SET CODIGO_ENTIDADE = ID_ENTIDADE",
        "INSERT INTO TORQA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE)"
        " SELECT ID_ENTIDADE, 1 FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE <= 300",
        "INSERT INTO TORQA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_ENTIDADE)"
        " SELECT ID_ENTIDADE, 2 FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE BETWEEN 301 AND 330",
        "INSERT INTO TORQA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, PREVIDENCIA)"
        " SELECT ID_ENTIDADE, ID_ENTIDADE, DECODE(MOD(ID_ENTIDADE, 3), 0, 'I', 1, 'S', NULL)"
        " FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE <= 300",
        "INSERT INTO TORQA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CEP, "
        "NUMERO_CAR,"
        " DISTANCIA_TERRA, DISTANCIA_ASFALTO)"
        " SELECT ID_ENTIDADE, ID_ENTIDADE, 'Fazenda ' || DECODE(MOD(ID_ENTIDADE, 5), 0, 'Boa Vista', 1,"
        " 'Santa Rita', 2, 'Três Irmãos', 3, 'Água Limpa', 'São José'),"
        " DECODE(MOD(ID_ENTIDADE, 4), 0, '74000-000', 1, '75900-000', 2, '78200-000', '79300-000'),"
        " DECODE(MOD(ID_ENTIDADE, 6), 0, NULL, 'GO-' || ID_ENTIDADE || '-CAR'),"
        " MOD(ID_ENTIDADE * 7, 40), 20 + MOD(ID_ENTIDADE * 13, 180)"
        " FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE <= 300",
    };
    // Runs strictly in array order: cities precede the postal codes that point at them, and
    // CODIGO_ENTIDADE is filled before the producer and assessor rows are derived.
    for (const char* sql : fixed)
        run(s, sql);

    // The employees are active entities of their own: the buyer of an order is checked as one.
    for (const auto& [codigo, nome] : {std::pair{1, "CARLOS COMPRADOR"}, std::pair{2, "SÉRGIO SUPERVISOR"},
                                       std::pair{3, "MARTA ORIGINAÇÃO"}}) {
        // Takes the id from the sequence and leaves CODIGO_ENTIDADE empty, to be filled after the
        // loop. Being a natural person ('F') and ATIVA 1 makes the row pass as an active entity.
        run(s,
            "INSERT INTO TORQA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_PESSOA, UF, ATIVA, "
            "IGNORAR_CONSULTA_SEFAZ)"
            " VALUES (TORQA_VEN.SQ_ENTIDADE.NEXTVAL, :NOME, 'F', 'GO', 1, 0)",
            {{"NOME", QString::fromUtf8(nome)}});
        // MAX finds the entity inserted just above, which holds as long as the sequence runs ahead
        // of the ids already in the table. Insert and update must therefore stay paired within one
        // pass; with all three inserts first, each employee would get the last entity.
        run(s,
            "UPDATE TORQA_RH.FUNCIONARIO SET ID_ENTIDADE = (SELECT MAX(ID_ENTIDADE) FROM TORQA_VEN.ENTIDADE)"
            " WHERE CODIGO_FUNCIONARIO = :CODIGO",
            {{"CODIGO", codigo}});
    }
    // The earlier blanket update ran before these three entities existed. The NULL filter limits
    // this one to rows still without a code.
    run(s, "UPDATE TORQA_VEN.ENTIDADE SET CODIGO_ENTIDADE = ID_ENTIDADE WHERE CODIGO_ENTIDADE IS NULL");

    // Orders from three months before today to six weeks after, per active slaughter line.
    struct Linha {
        // Must be an ID_LINHA_PRODUCAO inserted above.
        int id;
        // Repeats the company of that same production line, since the order stores both values
        // side by side.
        int empresa;
        // The highest number of orders in a day, not the average: 6 gives 0 to 6 orders, about 3 a
        // day.
        int porDia;
    };
    const Linha linhas[] = {{1, 1, 6}, {2, 1, 3}, {4, 2, 4}, {6, 3, 2}};
    // The constant seed repeats the same draws on each run. Adding, removing or moving a draw
    // shifts all later ones and so changes the orders that follow. The rows still depend on
    // today's date, because the Sundays fall on other offsets and the states depend on the
    // distance from today.
    QRandomGenerator rng(20261218);
    // Read once, so a run that passes midnight still places all rows around the same day.
    const QDate hoje = QDate::currentDate();
    // Follows SQ_ORDEM_COMPRA_GADO: raised once per order, it is stored as the order id in items,
    // payments and monitoring. It agrees with NEXTVAL when the sequence yields 1 first and nothing
    // else draws from it.
    qint64 numero = 0;
    // Counts just the orders that get a monitoring answer, so request numbers run without gaps
    // although some orders have none.
    qint64 monitoramento = 0;
    for (const Linha& l : linhas) {
        // Both ends count, giving 138 calendar days per line, of which 19 or 20 are Sundays.
        for (int d = -92; d <= 45; ++d) {
            const QDate abate = hoje.addDays(d);
            // QDate numbers Monday 1 to Sunday 7. The skip comes before the draw of n, so a Sunday
            // uses up no random number.
            if (abate.dayOfWeek() == 7) continue; // no slaughter on Sundays
            // The bound of bounded() is exclusive, hence the + 1. Zero is a valid result and
            // leaves the day without orders.
            const int n = int(rng.bounded(l.porDia + 1));
            for (int k = 0; k < n; ++k) {
                // Raised before the insert, so the first order is 1, like the first value of its
                // sequence.
                ++numero;
                // Past orders were received, calculated or approved; near ones closed or approved; later
                // ones mostly pending. A few of every period are cancelled.
                const int sorte = int(rng.bounded(100));
                // The cancelled test comes first, so draws 0 to 5 give 'CA' in each period. The
                // same draw then reads differently by date: 40 is 'AC' up to eight days ago, 'AP'
                // from seven days ago to two days ahead, and 'PE' later. Since this is a char
                // pointer, the tests further down wrap it in QByteArrayView to compare characters
                // and not addresses.
                const char* situacao = "PE";
                if (sorte < 6)
                    situacao = "CA";
                else if (d < -7)
                    situacao = sorte < 40 ? "RE" : sorte < 70 ? "AC" : "AP";
                else if (d < 3)
                    situacao = sorte < 30 ? "RE" : sorte < 65 ? "AP" : "FE";
                else
                    situacao = sorte < 70 ? "PE" : sorte < 90 ? "FE" : "AP";
                // Lands in 1 to 300, the range that has both a PECUARISTA and a PROPRIEDADE_RURAL
                // row.
                const int produtor = 1 + int(rng.bounded(300));
                // Reuses the state's draw, so a quarter of its values (0, 4, 8 and so on) mean no
                // assessor. Zero is turned into NULL when bound, and in that case no further
                // random number is taken.
                const int assessor = sorte % 4 == 0 ? 0 : 301 + int(rng.bounded(30));
                // Gives 20 to 130 head in steps of ten, so that halving them between two items
                // leaves no remainder.
                const int cabecas = 20 + int(rng.bounded(12)) * 10;
                const bool futuro = rng.bounded(10) == 0;
                // The null pointer stands for a proposal not yet answered and is bound as NULL.
                const char* aceite[] = {"A", "R", "P", nullptr};
                // Drawn for each order, even when futuro is false and the result goes unused, so
                // the number of draws does not depend on futuro.
                const int escolha = int(rng.bounded(4));
                // Places the purchase 3 to 22 days before slaughter. The minimum of three keeps
                // the dates in order: closing is one day after purchase and shipment one day
                // before slaughter, so at the tightest they fall on days -3, -2, -1 and 0.
                const QDate compra = abate.addDays(-int(rng.bounded(20)) - 3);
                // VALOR_TOTAL starts at 0 because the items do not exist yet; one update sets all
                // totals at the end. Purchase and issue share :COMPRA, and owner and property
                // share :PRODUTOR. Pending orders get no closing date or user, while all other
                // states, cancelled included, do. Trucks come from integer division: 20 head need
                // 1, 130 need 1 + 3 = 4. The futures answer is stamped half a day after the
                // purchase value.
                run(s,
                    "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, TIPO_REGISTRO, "
                    "CODIGO_EMPRESA,"
                    " ID_LINHA_PRODUCAO, DATA_COMPRA, DATA_EMISSAO, DATA_EMBARQUE, DATA_ABATE, "
                    "DATA_FECHAMENTO,"
                    " USUARIO_FECHAMENTO, USUARIO, CODIGO_FUNCIONARIO, ID_ENTIDADE_ACESSOR, "
                    "ID_ENTIDADE_PROPRIETARIO,"
                    " ID_PROPRIEDADE_RURAL, SITUACAO, VALOR_TOTAL, QUANTIDADE_CAMINHAO, PESAR_BALANCA, "
                    "PESO_MORTO,"
                    " FUNRURAL_LIVRE, CABECA, COMPRA_TRANSFERENCIA, CODIGO_INDICE, TIPO_FRETE, "
                    "SEQUENCIAL_TRANSPORTADORA,"
                    " TIPO_ABATE, PARTICIPA_PROGRAMA_BONUS, RASTREADO, ID_DESTINO_ABATE, "
                    "NEGOCIACAO_MERCADO_FUTURO,"
                    " SITUACAO_NEGOCIACAO_M_FUTURO, RESPOSTA_NEGOCIACAO_M_FUTURO, KM_FRETE, VALOR_ICMS)"
                    " VALUES (TORQA_PEC.SQ_ORDEM_COMPRA_GADO.NEXTVAL, 'C', :EMPRESA, :LINHA, :COMPRA, "
                    ":COMPRA,"
                    " :EMBARQUE, :ABATE, :FECHAMENTO, :USUARIO_FECHAMENTO, 'COMPRADOR', 1, :ASSESSOR, "
                    ":PRODUTOR,"
                    " :PRODUTOR, :SITUACAO, 0, :CAMINHOES, 1, 1, 0, :CABECAS, 0, 1, 'C', 1, 'P', 0, 0, "
                    ":DESTINO,"
                    " :FUTURO, :ACEITE, :RESPOSTA, :KM, 1)",
                    {{"EMPRESA", l.empresa},
                     {"LINHA", l.id},
                     {"COMPRA", dia(compra)},
                     {"EMBARQUE", dia(abate.addDays(-1))},
                     {"ABATE", dia(abate)},
                     {"FECHAMENTO",
                      QByteArrayView(situacao) == "PE" ? QVariant() : QVariant(dia(compra.addDays(1)))},
                     {"USUARIO_FECHAMENTO",
                      QByteArrayView(situacao) == "PE" ? QVariant() : QVariant(QStringLiteral("SUPERVISOR"))},
                     {"ASSESSOR", assessor ? QVariant(assessor) : QVariant()},
                     {"PRODUTOR", produtor},
                     {"SITUACAO", QString::fromLatin1(situacao)},
                     {"CAMINHOES", 1 + cabecas / 40},
                     {"CABECAS", cabecas},
                     {"DESTINO", 1 + int(rng.bounded(3))},
                     {"FUTURO", futuro ? 1 : 0},
                     {"ACEITE", futuro && aceite[escolha] ? QVariant(QString::fromLatin1(aceite[escolha]))
                                                          : QVariant()},
                     {"RESPOSTA", futuro ? QVariant(dia(compra) + 0.5) : QVariant()},
                     {"KM", 30 + int(rng.bounded(300))}});
                // One or two items: males and females by the arroba.
                const int itens = 1 + int(rng.bounded(2));
                // Zero matches no species, as their ids start at 1, so the first item never counts
                // as a repeat.
                int primeira = 0; // one item per species, as the item rules require
                for (int i = 0; i < itens; ++i) {
                    int especie = 1 + int(rng.bounded(4));
                    // Moves a repeated species to the next one, wrapping round: 2 becomes 3 and 4
                    // becomes 1. This suffices for two items; a third would also have to be
                    // compared with the second.
                    if (especie == primeira) especie = especie % 4 + 1;
                    if (i == 0) primeira = especie;
                    // The heads are shared evenly, 130 over two items giving 65 each. Weights fall
                    // between 16 and 23 arrobas and prices between 290 and 329, both whole
                    // numbers. These three values are what the final update multiplies into the
                    // order's total.
                    run(s,
                        "INSERT INTO TORQA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO,"
                        " ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, QUANTIDADE, PESO_MEDIO, VALOR_ARROBA, "
                        "SITUACAO,"
                        " FORMA_PAGAMENTO) VALUES "
                        "(TORQA_PEC.SQ_ITEM_ORDEM_COMPRA_GADO.NEXTVAL,"
                        " :OC, :ESPECIE, :QTD, :PESO, :VALOR, 'PO', 'VI')",
                        {{"OC", numero},
                         {"ESPECIE", especie},
                         {"QTD", cabecas / itens},
                         {"PESO", 16.0 + rng.bounded(8)}, // arrobas
                         {"VALOR", 290.0 + rng.bounded(40)}});
                }
                // Paid in cash on the purchase date.
                run(s,
                    "INSERT INTO TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (ID_FORMA_PAGAMEN_ORDEM_COMPRA,"
                    " ID_ORDEM_COMPRA_GADO, CODIGO_FORMA_PAGAMENTO, PORCENTAGEM, FORMA_PAGAMENTO, DATA)"
                    " VALUES (TORQA_PEC.SQ_FORMA_PAGAMENTO_COMPRA.NEXTVAL, :OC, 1, 100, 'VI', :DATA)",
                    {{"OC", numero}, {"DATA", dia(compra)}});
                // Monitoring answers for most orders: released, blocked, under analysis or none.
                const int monit = int(rng.bounded(10));
                // Of the ten equally likely draws, 0 to 4 mean released, 5 blocked, 6 and 7 under
                // analysis, while 8 and 9 leave the order without a row.
                if (monit < 8) {
                    ++monitoramento;
                    // Hides the order's own situacao inside this block: here it is the numeric
                    // monitoring status, not the two-letter state.
                    const int situacao = monit < 5 ? 1 : monit < 6 ? 3 : 0;
                    // :STATUS fills both STATUS_MONITORAMENTO and SITUACAO_MONITORAMENTO, so the
                    // two agree. An answer under analysis has a request number but neither
                    // monitoring number nor description. The third answer, for instance, has
                    // request 70003 and, once answered, monitoring number 90003; numbers of open
                    // requests are skipped in the second series.
                    run(s,
                        "INSERT INTO TORQA_PEC.ORDEM_COMPRA_MONITORAMENTO (ID_ORDEM_COMPRA_MONITORAMENTO,"
                        " ID_ORDEM_COMPRA_GADO, DATA, STATUS_MONITORAMENTO, ID_PROPRIEDADE_RURAL, "
                        "ID_SOLICITACAO,"
                        " DATA_SOLICITACAO, USUARIO_SOLICITACAO, SITUACAO_SOLICITACAO, DESCRICAO_SOLICITACAO,"
                        " ID_MONITORAMENTO, SITUACAO_MONITORAMENTO, DESCRICAO_MONITORAMENTO)"
                        " VALUES (TORQA_PEC.SQ_ORDEM_COMPRA_MONITORAMENTO.NEXTVAL, :OC, :DATA, :STATUS, "
                        ":PROPRIEDADE,"
                        " :SOLICITACAO, :DATA, 'COMPRADOR', :SIT_SOLICITACAO, :DESC_SOLICITACAO, "
                        ":MONITORAMENTO,"
                        " :STATUS, :DESC_MONITORAMENTO)",
                        {{"OC", numero},
                         {"DATA", dia(compra)},
                         {"STATUS", situacao},
                         {"PROPRIEDADE", produtor},
                         {"SOLICITACAO", 70000 + monitoramento},
                         {"SIT_SOLICITACAO", situacao == 0 ? 1 : 2},
                         {"DESC_SOLICITACAO",
                          situacao == 0 ? QStringLiteral("Em Análise") : QStringLiteral("Respondida")},
                         {"MONITORAMENTO", situacao == 0 ? QVariant() : QVariant(90000 + monitoramento)},
                         {"DESC_MONITORAMENTO", situacao == 0   ? QVariant()
                                                : situacao == 1 ? QVariant(QStringLiteral("Liberado"))
                                                                : QVariant(QStringLiteral("Bloqueado"))}});
                }
            }
        }
    }
    // The order totals from their items.
    run(s, "UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET VALOR_TOTAL = (SELECT ROUND(NVL(SUM(I.PESO_MEDIO *"
           " I.VALOR_ARROBA * I.QUANTIDADE), 0), 2) FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO I"
           " WHERE I.ID_ORDEM_COMPRA_GADO = TORQA_PEC.ORDEM_COMPRA_GADO.ID_ORDEM_COMPRA_GADO)");
    // The first line's forecasts are closed up to yesterday.
    for (int d = -92; d < 0; ++d)
        run(s, "INSERT INTO TORQA_PEC.ESCALA_PREVISAO_ABATE VALUES (1, 1, :DATA, 'F')",
            {{"DATA", dia(hoje.addDays(d))}});
    // The first company's daily cash allowance over the coming four months, with a holiday in the second
    // week: the instalments of an order slaughtered within the days allowed fall in it, up to "60 dias".
    const QDate feriado =
        hoje.addDays(8 + (hoje.addDays(8).dayOfWeek() > 5 ? 8 - hoje.addDays(8).dayOfWeek() : 0));
    // The holiday is eight days ahead, moved to Monday if that is a weekend: from a Friday, day 8
    // is a Saturday (6), so 8 - 6 = 2 is added. On a weekend it would cost the allowance no
    // working day.
    run(s,
        "INSERT INTO TORQA.FERIADO (CODIGO_EMPRESA, DATA_FERIADO, DESCRICAO) VALUES (1, :DATA, 'Feriado "
        "municipal')",
        {{"DATA", dia(feriado)}});
    // d walks the calendar from three days ago to 124 days ahead, while n numbers the rows
    // actually written; the amounts follow n.
    for (int d = -3, n = 0; d < 125; ++d) {
        const QDate data = hoje.addDays(d);
        // Weekends and the holiday get no row at all, rather than a row with zero cash.
        if (data.dayOfWeek() > 5 || data == feriado) continue;
        // Cycles through 850,000, 875,000, 900,000 and 925,000.
        const double previsto = 850000.0 + 25000.0 * (n % 4);
        // Rows 3, 8, 13 and so on show a day without purchases. Otherwise the amount grows with n,
        // so distant days are the fuller ones: at n = 32 it reaches 865,214.40 against 850,000
        // foreseen, and the available cash turns negative.
        const double comprado = n % 5 == 3 ? 0.0 : 310000.0 + 17350.45 * n;
        // The first three rows carry invoiced amounts of 120,500.30, 241,000.60 and 361,500.90. It
        // counts rows, so after a weekend they can reach today or later.
        const double faturado = n < 3 ? 120500.3 * (n + 1) : 0.0;
        // Past days realise what was bought plus what was invoiced; today and later days have
        // nothing realised yet.
        const double realizado = d < 0 ? comprado + faturado : 0.0;
        // The available cash subtracts bought and invoiced but not REALIZADO, which is their sum
        // on past days and would count them twice. The first row gives 850,000 - 310,000 -
        // 120,500.30 = 419,499.70.
        run(s,
            "INSERT INTO TORQA_PEC.ALCADA_COMPRA_DIARIA (ID_ALCADA_COMPRA_DIARIA, CODIGO_EMPRESA, DATA,"
            " CAIXA_PREVISTO, VALOR_COMPRADO, VALOR_FATURADO, REALIZADO, CAIXA_DISPONIVEL) VALUES"
            " (TORQA_PEC.SQ_ALCADA_COMPRA_DIARIA.NEXTVAL, 1, :DATA, :PREVISTO, :COMPRADO, :FATURADO,"
            " :REALIZADO, ROUND(:PREVISTO - :COMPRADO - :FATURADO, 2))",
            {{"DATA", dia(data)},
             {"PREVISTO", previsto},
             {"COMPRADO", comprado},
             {"FATURADO", faturado},
             {"REALIZADO", realizado}});
        // Placed after the skip, so weekends leave no gaps in the cycles above.
        ++n;
    }
}

} // namespace erp::erpdb
