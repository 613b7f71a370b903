#!/usr/bin/env python3
"""Writes the sample question bank test-psy.txt: 80 blocks of 5 lines, code page 850, CR LF.

Each block is a code line (one marker "l" or "g" and a category letter, "a" to "i" for a
question about a man, "A" to "I" for a question about a woman) and four display lines.
Run: python3 examples/make_bank.py > examples/test-psy.txt
"""
import sys

# Situations: the question and its three answers. {S}/{s}: the person, {d_s}: "of the
# person" with the article elided, {il}/{Il}: the pronoun, {e}: the feminine ending.
SITUATIONS = [
    ("{S} trouve un portefeuille dans la rue. Que fait-{il} ?",
     "{Il} le garde sans rien dire.", "{Il} le dépose au commissariat.", "{Il} cherche le propriétaire grâce aux papiers."),
    ("{S} attend le bus depuis une demi-heure sous la pluie. Que fait-{il} ?",
     "{Il} rentre chez {lui} à pied.", "{Il} attend encore, sans se plaindre.", "{Il} propose aux autres de partager un taxi."),
    ("{S} a une facture d'électricité deux fois trop élevée. Que fait-{il} ?",
     "{Il} paie pour être tranquille.", "{Il} téléphone au fournisseur.", "{Il} relève son compteur et écrit une réclamation."),
    ("{S} voit un enfant pleurer seul dans un magasin. Que fait-{il} ?",
     "{Il} passe son chemin.", "{Il} prévient une caissière.", "{Il} rassure l'enfant et cherche ses parents avec lui."),
    ("{S} doit préparer un repas pour huit personnes ce soir. Que fait-{il} ?",
     "{Il} commande des pizzas.", "{Il} cuisine le plat qu'{il} connaît le mieux.", "{Il} prépare un menu et demande de l'aide."),
    ("Le voisin {d_s} fait du bruit tous les soirs. Que fait-{il} ?",
     "{Il} tape contre le mur.", "{Il} supporte en silence.", "{Il} va lui parler calmement."),
    ("{S} se perd en voiture dans une ville inconnue. Que fait-{il} ?",
     "{Il} roule au hasard jusqu'à retrouver sa route.", "{Il} s'arrête et demande son chemin.", "{Il} consulte une carte avant de repartir."),
    ("{S} casse un verre chez des amis. Que fait-{il} ?",
     "{Il} fait comme si de rien n'était.", "{Il} s'excuse et ramasse les morceaux.", "{Il} s'excuse et propose de le remplacer."),
    ("Un collègue {d_s} s'attribue son travail en réunion. Que fait-{il} ?",
     "{Il} se tait.", "{Il} se met en colère devant tout le monde.", "{Il} en parle ensuite au collègue, en tête à tête."),
    ("{S} gagne une petite somme à la loterie. Que fait-{il} ?",
     "{Il} la dépense tout de suite.", "{Il} la met de côté.", "{Il} en offre une partie à ses proches."),
    ("{S} doit apprendre à se servir d'un nouvel appareil. Que fait-{il} ?",
     "{Il} appuie sur tous les boutons.", "{Il} demande à quelqu'un de lui montrer.", "{Il} lit la notice avant de commencer."),
    ("{S} rate son train de cinq minutes. Que fait-{il} ?",
     "{Il} s'énerve contre le guichetier.", "{Il} attend le suivant.", "{Il} cherche un autre trajet."),
    ("Un ami {d_s} lui demande de lui prêter de l'argent. Que fait-{il} ?",
     "{Il} refuse sans explication.", "{Il} prête la somme sans poser de question.", "{Il} discute avec lui du remboursement."),
    ("{S} remarque une fuite d'eau sous l'évier. Que fait-{il} ?",
     "{Il} pose une bassine et attend.", "{Il} appelle un plombier.", "{Il} coupe l'eau et cherche d'où vient la fuite."),
    ("{S} est invité{e} à une fête où {il} ne connaît personne. Que fait-{il} ?",
     "{Il} n'y va pas.", "{Il} y va et reste dans un coin.", "{Il} y va et se présente aux autres invités."),
    ("{S} reçoit un cadeau qui ne lui plaît pas. Que fait-{il} ?",
     "{Il} le dit franchement.", "{Il} remercie et le range dans un placard.", "{Il} remercie et cherche à qui il pourrait servir."),
    ("{S} a mal au dos depuis une semaine. Que fait-{il} ?",
     "{Il} prend des cachets sans avis médical.", "{Il} attend que cela passe.", "{Il} prend rendez-vous chez le médecin."),
    ("Le chef {d_s} lui confie un travail urgent vendredi soir. Que fait-{il} ?",
     "{Il} refuse net.", "{Il} reste tard pour le finir.", "{Il} organise le travail et fixe un délai réaliste."),
    ("{S} voit quelqu'un jeter un papier par terre. Que fait-{il} ?",
     "{Il} ne dit rien.", "{Il} fait une remarque.", "{Il} ramasse le papier et le met à la poubelle."),
    ("{S} doit choisir un film pour la soirée en famille. Que fait-{il} ?",
     "{Il} choisit le film qui lui plaît.", "{Il} laisse les autres décider.", "{Il} propose trois films et fait voter."),
    ("{S} se fait doubler dans la file d'attente. Que fait-{il} ?",
     "{Il} bouscule la personne.", "{Il} laisse faire.", "{Il} lui rappelle poliment où commence la file."),
    ("{S} oublie l'anniversaire d'un proche. Que fait-{il} ?",
     "{Il} n'en parle pas.", "{Il} s'excuse le lendemain.", "{Il} s'excuse et organise une petite surprise."),
    ("{S} trouve un chat perdu devant sa porte. Que fait-{il} ?",
     "{Il} le chasse.", "{Il} lui donne à manger.", "{Il} cherche son propriétaire dans le quartier."),
    ("{S} doit parler en public pour la première fois. Que fait-{il} ?",
     "{Il} trouve une excuse pour ne pas le faire.", "{Il} improvise le moment venu.", "{Il} prépare son texte et répète."),
    ("{S} voit les prix augmenter au marché. Que fait-{il} ?",
     "{Il} achète moins.", "{Il} achète comme d'habitude.", "{Il} compare les prix d'un étal à l'autre."),
    ("Un inconnu demande à {s} de garder son sac un instant. Que fait-{il} ?",
     "{Il} accepte sans réfléchir.", "{Il} refuse.", "{Il} propose d'appeler un agent de sécurité."),
    ("{S} a un pneu crevé sur la route. Que fait-{il} ?",
     "{Il} continue de rouler doucement.", "{Il} appelle une dépanneuse.", "{Il} met la roue de secours."),
    ("{S} entend une dispute violente chez ses voisins. Que fait-{il} ?",
     "{Il} monte le son de la télévision.", "{Il} frappe à leur porte.", "{Il} appelle la police."),
    ("{S} doit ranger un grenier plein de vieilles choses. Que fait-{il} ?",
     "{Il} jette tout.", "{Il} garde tout.", "{Il} trie ce qui peut servir, être donné ou être jeté."),
    ("{S} reçoit une critique sur sa façon de travailler. Que fait-{il} ?",
     "{Il} se vexe.", "{Il} fait semblant d'écouter.", "{Il} demande des exemples pour s'améliorer."),
    ("{S} veut apprendre une langue étrangère. Que fait-{il} ?",
     "{Il} attend d'avoir le temps.", "{Il} achète un livre de grammaire.", "{Il} s'inscrit à un cours et parle avec des gens du pays."),
    ("{S} voit une erreur en sa faveur sur le ticket de caisse. Que fait-{il} ?",
     "{Il} part vite.", "{Il} hésite puis ne dit rien.", "{Il} le signale à la caissière."),
    ("{S} garde les enfants d'une amie pour l'après-midi. Que fait-{il} ?",
     "{Il} les installe devant la télévision.", "{Il} les laisse jouer seuls.", "{Il} prépare des jeux et un goûter."),
    ("{S} doit marcher longtemps sous un soleil brûlant. Que fait-{il} ?",
     "{Il} part sans rien.", "{Il} emporte une bouteille d'eau.", "{Il} part tôt le matin, avec de l'eau et un chapeau."),
    ("{S} est témoin d'un petit accident de vélo. Que fait-{il} ?",
     "{Il} continue sa route.", "{Il} demande si tout va bien.", "{Il} aide le cycliste et appelle les secours s'il le faut."),
    ("{S} a le choix entre deux emplois. Que fait-{il} ?",
     "{Il} prend le mieux payé.", "{Il} prend le plus proche de chez {lui}.", "{Il} compare tout et demande conseil."),
    ("{S} apprend qu'un ami est à l'hôpital. Que fait-{il} ?",
     "{Il} attend d'avoir des nouvelles.", "{Il} lui envoie un message.", "{Il} va lui rendre visite."),
    ("{S} doit monter une étagère en kit. Que fait-{il} ?",
     "{Il} visse au hasard.", "{Il} demande à un voisin de le faire.", "{Il} suit le plan étape par étape."),
    ("{S} voit un chien enfermé dans une voiture au soleil. Que fait-{il} ?",
     "{Il} passe son chemin.", "{Il} cherche le propriétaire.", "{Il} prévient la police et reste près de la voiture."),
    ("{S} doit annoncer une mauvaise nouvelle à sa famille. Que fait-{il} ?",
     "{Il} repousse le moment.", "{Il} l'annonce d'un coup.", "{Il} choisit le moment et les mots avec soin."),
]

LETTERS = "abcdefghiABCDEFGHI"


def person(text, man):
    forms = {
        "S": "Un homme" if man else "Une femme",
        "s": "un homme" if man else "une femme",
        "d_s": "d'un homme" if man else "d'une femme",
        "il": "il" if man else "elle",
        "Il": "Il" if man else "Elle",
        "lui": "lui" if man else "elle",
        "e": "" if man else "e",
    }
    return text.format(**forms)


def main():
    lines = []
    for q in range(1, 81):
        # The second use of a situation is about the other sex.
        first = LETTERS[(min(q, q - 40 if q > 40 else q) - 1) % len(LETTERS)]
        letter = first if q <= 40 else first.swapcase()
        man = letter.islower()
        marker = "l" if q % 2 else "g"
        question, a1, a2, a3 = SITUATIONS[(q - 1) % len(SITUATIONS)]
        lines.append("Q%02d %s%s #%d" % (q, marker, letter, q))
        lines.append(person(question, man))
        lines.append("   1. " + person(a1, man))
        lines.append("   2. " + person(a2, man))
        lines.append("   3. " + person(a3, man))
    data = "".join(line + "\r\n" for line in lines).encode("cp850")
    sys.stdout.buffer.write(data)


if __name__ == "__main__":
    main()
