// The advisor program's name, its --help text (code page 850) and its window icon.
#include "advisor/program_info.h"

namespace advisor {

const shell::ProgramInfo kProgram = {
    "mirelon",
    "Usage : mirelon [--help | --version]\n"
    "        mirelon --tableau FICHIER [FICHIER2]\n"
    "        mirelon --csv FICHIER...\n"
    "Conseiller : relit un fichier de r\x82sultats du questionnaire et en tire des\n"
    "conseils. Sur un bureau, une fen\x88tre s'ouvre : son bouton \xAE Mirelon \xAF lance le\n"
    "dialogue dans la console ; sans affichage, il se lance une fois dans la console.\n"
    "Fichier lu, dans le dossier courant :\n"
    "  NOM.txt  le fichier de r\x82sultats dont on tape le nom sans \xAE .txt \xAF\n"
    "           (par exemple resultat ou resultat-precedent, ou un r\x82sultat gard\x82\n"
    "           par le questionnaire : resultats/resultat-2026-12-24-153012)\n"
    "Statut de sortie :\n"
    "  0  fin normale ou fen\x88tre ferm\x82" "e\n"
    "  1  \x82" "chec (son message sur la sortie d'erreur)\n"
    "Options :\n"
    "  --help     affiche cette aide\n"
    "  --version  affiche la version\n"
    "  --tableau FICHIER [FICHIER2]\n"
    "             affiche sans dialogue le score et, pour chaque \x82v\x8Anement, les\n"
    "             comptes du dialogue (groupe G, personnes P) ; deux fichiers\n"
    "             c\x93te \x85 c\x93te\n"
    "  --csv FICHIER...\n"
    "             \x82" "crit pour un tableur (UTF-8, s\x82parateur \xAE ; \xAF) une ligne par\n"
    "             fichier : date, scores, G et P de chaque \x82v\x8Anement ; un dossier\n"
    "             vaut pour ses fichiers resultat*.txt (mirelon --csv resultats)\n"
    "FICHIER est le nom r\x82" "el du fichier, avec son extension (resultat.txt).",
    kIcon};

}  // namespace advisor
