#pragma once

namespace toolkit {
class ChildForm;
}

namespace panel {

/// The switches' names, as they are told opened or closed.
inline constexpr char16_t kNewPieces[] = u"Nuevas Piezas";
inline constexpr char16_t kShortCastling[] = u"Enroque corto";
inline constexpr char16_t kLongCastling[] = u"Enroque Largo";

/// "Nuevas Piezas": opens the rules text with the new pieces' figures.
void Label1_Click(toolkit::ChildForm &form);
/// "Click Sale texto": closes the rules text and the figures.
void Label2_Click(toolkit::ChildForm &form);
/// "Enroque corto": opens the short-castling diagram.
void Label3_Click(toolkit::ChildForm &form);
/// "Enroque Largo": opens the long-castling diagram.
void Label4_Click(toolkit::ChildForm &form);
/// "Clck y sale ": closes the short-castling diagram.
void Label5_Click(toolkit::ChildForm &form);
/// "Click y sale tablero": closes the long-castling diagram.
void Label6_Click(toolkit::ChildForm &form);

} // namespace panel
