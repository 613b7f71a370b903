// The advisor program's name, its --help text (code page 850), its own options (none yet
// beside those of both programs) and its window icon.
#include "advisor/program_info.h"

#include "shell/runner/options.h"

namespace advisor {

const shell::ProgramInfo kProgram = {
    "mirelon",
    "Usage : mirelon [--help | --version]\n"
    "        mirelon --console\n"
    "Conseiller : relit un fichier de r\x82sultats du questionnaire et en tire des\n"
    "conseils. Sur un bureau, une fen\x88tre s'ouvre : son bouton \xAE Mirelon \xAF lance le\n"
    "dialogue dans la console ; sans affichage ou avec --console, il se lance une\n"
    "fois dans la console.\n"
    "Fichier lu, dans le dossier courant :\n"
    "  NOM.txt  le fichier de r\x82sultats dont on tape le nom sans \xAE .txt \xAF\n"
    "           (par exemple resultat ou resultat-precedent)\n"
    "Statut de sortie :\n"
    "  0  fin normale ou fen\x88tre ferm\x82" "e\n"
    "  1  \x82" "chec (son message sur la sortie d'erreur), ou entr\x82" "e vide\n"
    "  2  option inconnue : rien n'est lanc\x82\n"
    "Options :\n"
    "  --help     affiche cette aide\n"
    "  --version  affiche la version\n"
    "  --console  lance le dialogue une fois dans la console, sans fen\x88tre\n"
    "Une autre option est refus\x82" "e ; -- termine les options.\n"
    "Tout autre argument est ignor\x82.",
    kIcon,
    {}};

}  // namespace advisor
