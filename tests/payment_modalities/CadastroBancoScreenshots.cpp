// Saves pictures of the bank register for people to look at, on a temporary database with demo banks, an
// account and a field map, each window on a 1366x768 screen: the list, the detail on its map, the check
// layout, the map-row editor, the slip procedure and the reader's setup dialog.
//
//   build/tests/payment_modalities/bank_register_screenshots FOLDER
#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include "payment_modalities/bank_register/U_Banco.h"
#include "payment_modalities/bank_register/U_BancoConfigBoleto.h"
#include "payment_modalities/bank_register/U_BancoDetalhe.h"
#include "payment_modalities/bank_register/U_BancoDetalheCheque.h"
#include "payment_modalities/bank_register/U_BancoNomeProcedureBoleto.h"
#include "platform/serial/ComPort.h"
#include "platform/serial/ComSetup.h"
#include "support/ErpTestDatabase.h"
#include "support/PictureProgram.h"

namespace {

// Draws the window's contents, without its frame, in the middle of a plain 1366x768 background and
// saves it in the format of the file's extension. A 1000x600 window lands at 183, 84. A larger one
// gets negative offsets and loses its edges evenly: 1400 wide starts at -17. Returns false if the
// file cannot be written.
bool salva(QWidget& janela, const QString& arquivo) {
    janela.show();
    // Lets the layout and the events of showing run before the window is grabbed.
    QApplication::processEvents();
    QPixmap tela(1366, 768);
    tela.fill(QColor(0x3a, 0x6e, 0xa5));
    QPainter p(&tela);
    const QPixmap imagem = janela.grab();
    p.drawPixmap((1366 - imagem.width()) / 2, (768 - imagem.height()) / 2, imagem);
    // The painter has to let go of the pixmap before it is saved.
    p.end();
    janela.hide();
    return tela.save(arquivo);
}

} // namespace

// The exit code is 0 when every picture was saved and 1 otherwise.
int main(int argc, char** argv) {
    return erp::test::runPictureProgram(argc, argv, "FOLDER", [](const QStringList&, const QString& pasta) {
        // Declared first, so it is destroyed after the windows that use its tables.
        erp::test::ErpTestDatabase db;
        // The three map rows follow one another without a gap: 6 to 9, 10 to 19 and 20 to 44, the
        // end of the bar code.
        for (const char* sql : {
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, HOME_PAGE, QUANTIDADE_CHEQUES, "
                 "SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 'BANCO DO BRASIL S.A.', 'www.bb.com.br', 1, 20)",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, QUANTIDADE_CHEQUES) VALUES (237, 'BANCO "
                 "BRADESCO S.A.', 1)",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, QUANTIDADE_CHEQUES) VALUES (341, 'ITAÚ "
                 "UNIBANCO S.A.', 1)",
                 "INSERT INTO TORQA_FIN.AGENCIA (ID_AGENCIA, SEQUENCIAL_AGENCIA, CODIGO_BANCO) VALUES (10, "
                 "10, 1)",
                 "INSERT INTO TORQA_FIN.CONTA_CORRENTE (ID_CONTA_CORRENTE, SEQUENCIAL_CONTA_CORRENTE, "
                 "SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME) VALUES (20, 20, 10, '12345', 'CONTA MOVIMENTO')",
                 "INSERT INTO TORQA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ORDEM, CODIGO_BANCO, "
                 "NOME_CAMPO, "
                 "POSICAO, TAMANHO, DESCRICAO, TIPO) VALUES (1, 1, 1, 'FATOR_VENCIMENTO', 6, 4, 'FATOR DE "
                 "VENCIMENTO', 0)",
                 "INSERT INTO TORQA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ORDEM, CODIGO_BANCO, "
                 "NOME_CAMPO, "
                 "POSICAO, TAMANHO, DESCRICAO, TIPO) VALUES (2, 2, 1, 'VALOR_DOCUMENTO', 10, 10, 'VALOR DO "
                 "DOCUMENTO', 0)",
                 "INSERT INTO TORQA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ORDEM, CODIGO_BANCO, "
                 "NOME_CAMPO, "
                 "POSICAO, TAMANHO, DESCRICAO, TIPO) VALUES (3, 3, 1, 'CAMPO_LIVRE', 20, 25, 'CAMPO LIVRE', "
                 "0)",
             })
            db.exec(QString::fromUtf8(sql));
        TF_Banco lista;
        lista.AfterConstruction();
        bool ok = salva(lista, pasta + QStringLiteral("/bank_list.png"));
        // The windows below show the table's current record, so it must be open and on a row
        // before they are pictured.
        lista.MainTable.Open();
        lista.MainTable.First();
        TF_BancoDetalhe& detalhe = *lista.F_BancoDetalhe;
        detalhe.MainTable = &lista.MainTable;
        // Puts the record in edit state for the detail's picture. The Cancel at the end drops it,
        // so nothing is written to the bank.
        lista.MainTable.Edit();
        detalhe.show();
        // Loads the map rows of the current bank, which the detail's grid and the map-row editor
        // then show.
        detalhe.ReabreConfigBoleto();
        // salva() stands before `&& ok`, so a failed picture does not keep the later ones from
        // being taken, while the failure is still remembered.
        ok = salva(detalhe, pasta + QStringLiteral("/bank_detail.png")) && ok;
        detalhe.Q_Config_Boleto.First();
        // The map-row editor works on the detail's own query, so it shows the row that First()
        // selected.
        detalhe.F_BancoConfigBoleto->MainTable = &detalhe.Q_Config_Boleto;
        ok = salva(*detalhe.F_BancoConfigBoleto, pasta + QStringLiteral("/bank_map_row.png")) && ok;
        // This window and the next two take the list's data source and so show the same bank as
        // the detail.
        TF_BancoDetalheCheque cheque(&lista.DS_MainTable, nullptr);
        cheque.AfterConstruction();
        ok = salva(cheque, pasta + QStringLiteral("/bank_check_layout.png")) && ok;
        TF_BancoDetalheChequeExtenso1 item(&lista.DS_MainTable, nullptr);
        ok = salva(item, pasta + QStringLiteral("/bank_check_item.png")) && ok;
        TF_BancoNomeProcedureBoleto procedimento(&lista.DS_MainTable, nullptr);
        ok = salva(procedimento, pasta + QStringLiteral("/bank_slip_procedure.png")) && ok;
        // Must outlive the dialog built on it, which the order of declaration ensures.
        erp::serial::ComPort porta;
        erp::serial::ComSetupDialog leitor(porta);
        ok = salva(leitor, pasta + QStringLiteral("/reader_setup.png")) && ok;
        lista.MainTable.Cancel();
        return ok ? 0 : 1;
    });
}
