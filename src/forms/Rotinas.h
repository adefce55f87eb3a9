#pragma once
// Text helpers for the fixed-width print layouts and the check digits of bank documents. No state, no
// database. Positions count from 1; "blank" is the space character only.
#include <QChar>
#include <QString>
#include <QStringView>

QString SomenteNumeros(const QString& texto);
QString ReplicaCaractere(QChar caractere, int quantidade);

QString TiraEspacosDireita(const QString& texto);
QString TiraEspacosEsquerda(const QString& texto);
QString TiraEspacos(const QString& texto);

// Fitting into a column. The padding counts the text as given (blanks around it included) while the
// trimmed text is what gets placed, so only trimmed input yields exactly `largura` characters.
QString AlinhaDireita(const QString& texto, int largura);   // cuts a longer text
QString AlinhaEsquerda(const QString& texto, int largura);  // cuts a longer text
QString CompletaDireita(const QString& texto, int largura); // never cuts
QString Centraliza(const QString& texto, int largura);      // blanks on the left only, never cuts
QString ZerosEsquerda(const QString& texto, int largura);

// Check digits. The first three throw erp::core::EConvertError on a character that is not a digit; a
// text longer than the code (44, 47 or 7 positions) is not that code: the validators return false and
// CalculaDVConta7 reads only its first 7 positions.
bool ValidaDVCodigoBarras(const QString& codigoBarras);   // general digit (position 5) of a bank slip
bool ValidaLinhaDigitavel(const QString& linhaDigitavel); // the three field digits of a typeable line
QString CalculaDVConta7(const QString& conta);            // account digit, "0" to "9"
int CalculaDVModulo(QStringView numero, int modulo);
int CalculaDVModulo(const QString& numero, int modulo); // modulus 10 or 11; other characters skipped
