// The advisor program's name, its --help text (code page 850) and its window icon.
#include "advisor/program_info.h"

namespace advisor {

const shell::ProgramInfo kProgram = {
    "mirelon",
    "Usage : mirelon [--help | --version | --menu]\n"
    "Conseiller : relit un fichier de r\x82sultats du questionnaire et en tire des\n"
    "conseils. Sur un bureau, une fen\x88tre s'ouvre : son bouton \xAE Mirelon \xAF lance le\n"
    "dialogue dans la console ; sans affichage, il se lance une fois dans la console.\n"
    "Fichier lu, dans le dossier courant :\n"
    "  NOM.txt  le fichier de r\x82sultats dont on tape le nom sans \xAE .txt \xAF\n"
    "           (par exemple resultat ou resultat-precedent)\n"
    "Statut de sortie :\n"
    "  0  fin normale ou fen\x88tre ferm\x82" "e\n"
    "  1  \x82" "chec (son message sur la sortie d'erreur)\n"
    "Options :\n"
    "  --help     affiche cette aide\n"
    "  --version  affiche la version\n"
    "  --menu     d\x82marrage depuis le menu du bureau : dans le dossier Revidudarez\n"
    "             des documents ; \x85 la fin, attend Entr\x82" "e",
    kIcon};

}  // namespace advisor
