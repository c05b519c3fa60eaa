<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AutomaticWrite</name>
    <message>
        <source>Waiting for this board to be unplugged from %1, then for the next one…</source>
        <translation>En attente du débranchement de cette carte de %1, puis de la suivante…</translation>
    </message>
    <message>
        <source>Waiting for a board on %1… (%2 is another port)</source>
        <translation>En attente d’une carte sur %1… (%2 est un autre port)</translation>
    </message>
    <message>
        <source>Waiting for a board on %1…</source>
        <translation>En attente d’une carte sur %1…</translation>
    </message>
    <message>
        <source>USB %1 (%2)</source>
        <translation>USB %1 (%2)</translation>
    </message>
    <message>
        <source>a device not on USB</source>
        <translation>un appareil hors USB</translation>
    </message>
    <message>
        <source>USB %1</source>
        <translation>USB %1</translation>
    </message>
    <message>
        <source>USB %1, serial %2</source>
        <translation>USB %1, numéro de série %2</translation>
    </message>
    <message>
        <source>Not written: %1 holds %2, where the first board was %3. Unplug it, or write it with %4.</source>
        <translation>Non écrite : %1 porte %2, là où la première carte était %3. Débranchez-le, ou écrivez-le avec « %4 ».</translation>
    </message>
</context>
<context>
    <name>BenchLogFile</name>
    <message>
        <source>Cannot open the bench log %1: %2</source>
        <translation>Impossible d’ouvrir le journal du banc %1 : %2</translation>
    </message>
    <message>
        <source>The bench log %1 is not a file</source>
        <translation>Le journal du banc %1 n’est pas un fichier</translation>
    </message>
    <message>
        <source>Cannot read the bench log %1: %2</source>
        <translation>Impossible de lire le journal du banc %1 : %2</translation>
    </message>
    <message>
        <source>Only the first GiB of the bench log %1 is shown</source>
        <translation>Seul le premier Gio du journal du banc %1 est affiché</translation>
    </message>
    <message>
        <source>Lines of the bench log %1 longer than 256 KiB passed over: %2</source>
        <translation>Lignes du journal du banc %1 de plus de 256 Kio ignorées : %2</translation>
    </message>
</context>
<context>
    <name>BrokerFeed</name>
    <message>
        <source>The station file names no broker: the line&apos;s results cannot be shown.</source>
        <translation>Le fichier de poste ne nomme aucun courtier : les résultats de la ligne ne peuvent pas être affichés.</translation>
    </message>
    <message>
        <source>The line&apos;s broker cannot be reached.</source>
        <translation>Le courtier de la ligne est injoignable.</translation>
    </message>
    <message>
        <source>The line&apos;s broker refused the station&apos;s credentials.</source>
        <translation>Le courtier de la ligne a refusé les identifiants du poste.</translation>
    </message>
    <message>
        <source>The line&apos;s broker&apos;s certificate is not signed by the station&apos;s CA.</source>
        <translation>Le certificat du courtier de la ligne n&apos;est pas signé par l&apos;AC du poste.</translation>
    </message>
    <message>
        <source>The station&apos;s credentials file cannot be used: %1</source>
        <translation>Le fichier d&apos;identifiants du poste ne peut pas être utilisé : %1</translation>
    </message>
    <message>
        <source>The station file is refused: %1</source>
        <translation>Le fichier de poste n&apos;est pas utilisé : %1</translation>
    </message>
    <message>
        <source>The line&apos;s results are not kept on this PC: %1</source>
        <translation>Les résultats de la ligne ne sont pas conservés sur ce PC : %1</translation>
    </message>
</context>
<context>
    <name>Captions</name>
    <message>
        <source>Select File</source>
        <translation>Choisir le fichier</translation>
    </message>
    <message>
        <source>Write STM</source>
        <translation>Écrire STM</translation>
    </message>
</context>
<context>
    <name>ConsoleCaptions</name>
    <message>
        <source>Write again</source>
        <translation>Réécrire</translation>
    </message>
    <message>
        <source>Remove read protection…</source>
        <translation>Lever la protection en lecture…</translation>
    </message>
</context>
<context>
    <name>ConsoleLog</name>
    <message>
        <source>Command: %1
</source>
        <translation>Commande : %1
</translation>
    </message>
    <message>
        <source>Firmware: %1
</source>
        <translation>Micrologiciel : %1
</translation>
    </message>
    <message>
        <source>SHA-256: %1
</source>
        <translation>SHA-256 : %1
</translation>
    </message>
    <message>
        <source>SHA-256: none, the file is gone
</source>
        <translation>SHA-256 : aucune, le fichier n’existe plus
</translation>
    </message>
    <message>
        <source>SHA-256: none, the file cannot be read
</source>
        <translation>SHA-256 : aucune, le fichier ne peut pas être lu
</translation>
    </message>
    <message>
        <source>Result: none yet, %1 is still running
</source>
        <translation>Résultat : aucun pour l’instant, %1 est encore en cours
</translation>
    </message>
    <message>
        <source>Result: %1
</source>
        <translation>Résultat : %1
</translation>
    </message>
</context>
<context>
    <name>ConsoleText</name>
    <message>
        <source>%1 is running.</source>
        <translation>%1 est en cours.</translation>
    </message>
    <message>
        <source>%1 crashed.</source>
        <translation>%1 a planté.</translation>
    </message>
    <message>
        <source>%1 finished successfully.</source>
        <translation>%1 s’est terminé avec succès.</translation>
    </message>
    <message>
        <source>%1 failed with exit status %2.</source>
        <translation>%1 a échoué avec le code de sortie %2.</translation>
    </message>
    <message numerus="yes">
        <source>[%n bytes of output not shown: they came faster than the window could take them]</source>
        <translation>
            <numerusform>[%n octet de sortie non affiché : il est arrivé plus vite que la fenêtre ne pouvait l’afficher]</numerusform>
            <numerusform>[%n octets de sortie non affichés : ils sont arrivés plus vite que la fenêtre ne pouvait les afficher]</numerusform>
        </translation>
    </message>
    <message>
        <source>[The start of the output is left out: the window keeps only its latest lines]</source>
        <translation>[Le début de la sortie est omis : la fenêtre ne garde que ses dernières lignes]</translation>
    </message>
    <message>
        <source>%1 is still running. Stop it?

Stopping a write midway leaves the chip partly written; write it again before you use it.</source>
        <translation>%1 est toujours en cours. L’arrêter ?

Arrêter une écriture en cours laisse la puce partiellement écrite ; réécrivez-la avant de l’utiliser.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>two sentences in a row</comment>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>ConsoleTitle</name>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>starting</source>
        <translation>démarrage</translation>
    </message>
</context>
<context>
    <name>ConsoleWindow</name>
    <message>
        <source>Copy log</source>
        <translation>Copier le journal</translation>
    </message>
    <message>
        <source>Save log…</source>
        <translation>Enregistrer le journal…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Command line</source>
        <translation>Ligne de commande</translation>
    </message>
    <message>
        <source>Tool output</source>
        <translation>Sortie de l’outil</translation>
    </message>
    <message>
        <source>Write progress</source>
        <translation>Progression de l’écriture</translation>
    </message>
    <message>
        <source>Run record</source>
        <translation>Enregistrement de l’exécution</translation>
    </message>
    <message>
        <source>Rate and time left</source>
        <translation>Débit et temps restant</translation>
    </message>
    <message>
        <source>Runs of this console</source>
        <translation>Exécutions de cette console</translation>
    </message>
    <message>
        <source>Totals of this console</source>
        <translation>Totaux de cette console</translation>
    </message>
    <message>
        <source>Write the same file again, to the next board (Ctrl+R)</source>
        <translation>Écrire à nouveau le même fichier, sur la carte suivante (Ctrl+R)</translation>
    </message>
    <message>
        <source>Lift the chip&apos;s read protection, which erases the whole chip</source>
        <translation>Lever la protection en lecture de la puce, ce qui efface toute la puce</translation>
    </message>
    <message>
        <source>Not recorded: %1</source>
        <translation>Non enregistré : %1</translation>
    </message>
    <message>
        <source>Not in the bench log: %1</source>
        <translation>Absent du journal de banc : %1</translation>
    </message>
    <message>
        <source>Recorded in %1</source>
        <translation>Enregistré dans %1</translation>
    </message>
    <message>
        <source>Firmware %1 (SHA-256 %2).</source>
        <translation>Firmware %1 (SHA-256 %2).</translation>
    </message>
    <message>
        <source>Firmware %1.</source>
        <translation>Firmware %1.</translation>
    </message>
    <message>
        <source>The console ended while %1 ran, and the write was cut: the board holds part of the image at most. Write it again from the main window.</source>
        <translation>La console s’est fermée pendant que %1 tournait, et l’écriture a été interrompue : la carte ne contient au plus qu’une partie de l’image. Réécrivez-la depuis la fenêtre principale.</translation>
    </message>
    <message>
        <source>%1 has changed since the last run.

Last run wrote: SHA-256 %2
The file now: SHA-256 %3

Write the new file to the next board?</source>
        <translation>%1 a changé depuis la dernière exécution.

Dernière exécution : SHA-256 %2
Le fichier maintenant : SHA-256 %3

Écrire le nouveau fichier sur la carte suivante ?</translation>
    </message>
    <message>
        <source>Write the new file</source>
        <translation>Écrire le nouveau fichier</translation>
    </message>
    <message>
        <source>Remove the read protection of the chip on %1?

This erases the whole chip: all of its flash, whatever it holds. The firmware can be written again afterwards.

It runs:
%2</source>
        <translation>Lever la protection en lecture de la puce sur %1 ?

Cela efface toute la puce : toute sa mémoire flash, quel qu’en soit le contenu. Le firmware pourra être réécrit ensuite.

Commande exécutée :
%2</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Enregistrer le journal</translation>
    </message>
    <message>
        <source>Text files (*.log *.txt);;All files (*)</source>
        <translation>Fichiers texte (*.log *.txt);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2</source>
        <translation>Le journal n’a pas pu être enregistré dans %1 : %2</translation>
    </message>
    <message>
        <source>Write each board as it is plugged in</source>
        <translation>Écrire chaque carte dès son branchement</translation>
    </message>
    <message>
        <source>Write the same file to each board plugged in on this port, with no reminder</source>
        <translation>Écrire le même fichier sur chaque carte branchée sur ce port, sans rappel</translation>
    </message>
    <message>
        <source>Automatic write</source>
        <translation>Écriture automatique</translation>
    </message>
    <message>
        <source>Copy the command, the firmware, the output and the result to the clipboard</source>
        <translation>Copier la commande, le micrologiciel, la sortie et le résultat dans le presse-papiers</translation>
    </message>
    <message>
        <source>Save the command, the firmware, the output and the result as a text file</source>
        <translation>Enregistrer la commande, le micrologiciel, la sortie et le résultat dans un fichier texte</translation>
    </message>
    <message>
        <source>The board was unplugged while %1 ran: it holds part of the image at most.</source>
        <translation>La carte a été débranchée pendant que %1 s’exécutait : elle ne contient au plus qu’une partie de l’image.</translation>
    </message>
    <message>
        <source>A board is plugged in, and not written while this console asks a question.</source>
        <translation>Une carte est branchée, mais n’est pas écrite tant que cette console pose une question.</translation>
    </message>
    <message>
        <source>Not written: %1</source>
        <translation>Non écrite : %1</translation>
    </message>
    <message>
        <source>Not written: %1 has changed since the last run. Write again writes the new file.</source>
        <translation>Non écrite : %1 a changé depuis la dernière exécution. « Réécrire » écrit le nouveau fichier.</translation>
    </message>
    <message>
        <source>Result and hint</source>
        <translation>Résultat et conseil</translation>
    </message>
    <message>
        <source>Show output</source>
        <translation>Afficher la sortie</translation>
    </message>
    <message>
        <source>Hide output</source>
        <translation>Masquer la sortie</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Console</translation>
    </message>
    <message>
        <source>This console&apos;s relay has ended, so %1 is not possible here any more. Write the next board from the main window.</source>
        <translation>Le relais de cette console s&apos;est terminé : %1 n&apos;est donc plus possible ici. Écrivez la carte suivante depuis la fenêtre principale.</translation>
    </message>
    <message>
        <source>Failed: %1 changed while %2 wrote it, so the board holds an unknown mix of the old and the new file. Press %3 to write it again.</source>
        <translation>Échec : %1 a changé pendant que %2 l’écrivait, la carte contient donc un mélange inconnu de l’ancien et du nouveau fichier. Appuyez sur %3 pour l’écrire à nouveau.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Stop %1 (Escape)</source>
        <translation>Arrêter %1 (Échap)</translation>
    </message>
    <message>
        <source>This console cannot be brought forward from the line view: %1.</source>
        <translation>Cette console ne peut pas être amenée au premier plan depuis la vue de la ligne : %1.</translation>
    </message>
    <message>
        <source>Not written: %1.</source>
        <translation>Non écrit : %1.</translation>
    </message>
    <message>
        <source>Serial number %1, written as SHA-256 %2.</source>
        <translation>Numéro de série %1, écrit avec le SHA-256 %2.</translation>
    </message>
</context>
<context>
    <name>DeliveryLine</name>
    <message>
        <source>Result sent to the line</source>
        <translation>Résultat envoyé à la ligne</translation>
    </message>
</context>
<context>
    <name>Diagnosis</name>
    <message>
        <source>a device, but not a terminal</source>
        <translation>un périphérique, mais pas un terminal</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>un tube nommé</translation>
    </message>
    <message>
        <source>(version unknown)</source>
        <translation>(version inconnue)</translation>
    </message>
    <message>
        <source>The port %1 does not exist, and a %2 adapter is plugged in: brltty, the braille display service installed here, takes such adapters as soon as they are plugged in, and their port goes away. Remove brltty with the command below, unplug the adapter and plug it in again, then press %3.</source>
        <translation>Le port %1 n’existe pas, et un adaptateur %2 est branché : brltty, le service pour afficheurs braille installé ici, s’empare de ces adaptateurs dès qu’ils sont branchés, et leur port disparaît. Supprimez brltty avec la commande ci-dessous, débranchez puis rebranchez l’adaptateur, puis appuyez sur %3.</translation>
    </message>
    <message>
        <source>The port %1 does not exist. Check the adapter&apos;s USB cable, then pick the port again from the list in the main window and press %2 there.</source>
        <translation>Le port %1 n’existe pas. Vérifiez le câble USB de l’adaptateur, puis choisissez à nouveau le port dans la liste de la fenêtre principale et appuyez-y sur %2.</translation>
    </message>
    <message>
        <source>%1 is not a serial port: it is %2. Pick the adapter&apos;s port from the list in the main window, then press %3 there.</source>
        <translation>%1 n’est pas un port série : c’est %2. Choisissez le port de l’adaptateur dans la liste de la fenêtre principale, puis appuyez-y sur %3.</translation>
    </message>
    <message>
        <source>This user is in the group %2 that may open %1, but this login does not have the group yet: it was joined after logging in. Log out and in again (or restart), then press %3 in the main window.</source>
        <translation>Cet utilisateur fait partie du groupe %2 qui peut ouvrir %1, mais cette session n’a pas encore ce groupe : il a été rejoint après la connexion. Déconnectez-vous puis reconnectez-vous (ou redémarrez), puis appuyez sur %3 dans la fenêtre principale.</translation>
    </message>
    <message>
        <source>This user may not open %1; it belongs to the group %2. Join that group with the command below, then log out and in again.</source>
        <translation>Cet utilisateur ne peut pas ouvrir %1 ; il appartient au groupe %2. Rejoignez ce groupe avec la commande ci-dessous, puis déconnectez-vous et reconnectez-vous.</translation>
    </message>
    <message>
        <source>The port %1 is in use by another Quellart console (pid %2): its write is still running. Wait for it to finish, or stop it in that console, then press %3.</source>
        <translation>Le port %1 est utilisé par une autre console Quellart (pid %2) : son écriture est toujours en cours. Attendez qu’elle se termine, ou arrêtez-la dans cette console, puis appuyez sur %3.</translation>
    </message>
    <message>
        <source>The port %1 is in use by another program%2. Close it there, then press %3.</source>
        <translation>Le port %1 est utilisé par un autre programme%2. Fermez-le dans ce programme, puis appuyez sur %3.</translation>
    </message>
    <message>
        <source>The port %1 could not be set up as a serial port. Check that it is the adapter&apos;s port, then press %2.</source>
        <translation>Le port %1 n’a pas pu être configuré comme port série. Vérifiez que c’est bien le port de l’adaptateur, puis appuyez sur %2.</translation>
    </message>
    <message>
        <source>The chip does not answer, and ModemManager runs here: it probes a new ttyACM port as a modem and garbles the bootloader&apos;s start. Stop it with the command below, then press %1.</source>
        <translation>La puce ne répond pas, et ModemManager tourne ici : il sonde tout nouveau port ttyACM comme un modem et perturbe le démarrage du bootloader. Arrêtez-le avec la commande ci-dessous, puis appuyez sur %1.</translation>
    </message>
    <message>
        <source>The chip does not answer. Check that BOOT0 is high so that the chip starts in its bootloader, that the adapter&apos;s RTS line drives the chip&apos;s reset, that TX and RX are crossed (adapter TX to chip RX), and that %1 is the adapter&apos;s port. Then press %2. Some adapters only manage a slower rate; the command below writes at 19200 baud.</source>
        <translation>La puce ne répond pas. Vérifiez que BOOT0 est à l’état haut pour que la puce démarre sur son bootloader, que la ligne RTS de l’adaptateur commande le reset de la puce, que TX et RX sont croisés (TX de l’adaptateur vers RX de la puce) et que %1 est bien le port de l’adaptateur. Appuyez ensuite sur %2. Certains adaptateurs ne tiennent qu’un débit plus lent ; la commande ci-dessous écrit à 19200 bauds.</translation>
    </message>
    <message>
        <source>No firmware file was chosen. Choose one with %1 in the main window, then press %2 there.</source>
        <translation>Aucun fichier de firmware n’a été choisi. Choisissez-en un avec %1 dans la fenêtre principale, puis appuyez-y sur %2.</translation>
    </message>
    <message>
        <source>No serial port was chosen. Click into the port box in the main window and pick the adapter&apos;s port from the list, then press %1 there.</source>
        <translation>Aucun port série n’a été choisi. Cliquez dans la zone du port de la fenêtre principale et choisissez le port de l’adaptateur dans la liste, puis appuyez-y sur %1.</translation>
    </message>
    <message>
        <source>This user may not read the firmware file %1. Make it readable, or choose a copy with %2 in the main window, then press %3 there.</source>
        <translation>Cet utilisateur ne peut pas lire le fichier de firmware %1. Rendez-le lisible, ou choisissez-en une copie avec %2 dans la fenêtre principale, puis appuyez-y sur %3.</translation>
    </message>
    <message>
        <source>The firmware file %1 does not exist. Choose it again with %2 in the main window, then press %3 there.</source>
        <translation>Le fichier de firmware %1 n’existe pas. Choisissez-le à nouveau avec %2 dans la fenêtre principale, puis appuyez-y sur %3.</translation>
    </message>
    <message>
        <source>The chip answers with the device ID %1, which stm32flash %2, the version installed here, does not know: the chip is newer than this stm32flash. Install a later stm32flash that lists this ID, then press %3.</source>
        <translation>La puce répond avec l’identifiant %1, que stm32flash %2, la version installée ici, ne connaît pas : la puce est plus récente que ce stm32flash. Installez un stm32flash plus récent qui connaît cet identifiant, puis appuyez sur %3.</translation>
    </message>
    <message>
        <source>The chip refused to erase its flash, as a read-protected chip does. Press %1 to lift the protection with the command below; this erases the whole chip. Then press %2.</source>
        <translation>La puce a refusé d’effacer sa mémoire flash, comme le fait une puce protégée en lecture. Appuyez sur %1 pour lever la protection avec la commande ci-dessous ; cela efface toute la puce. Appuyez ensuite sur %2.</translation>
    </message>
    <message>
        <source>another program</source>
        <translation>un autre programme</translation>
    </message>
    <message>
        <source>The chip stopped answering as it should in the middle of the write, at %1: a loose cable or wire, or %2 using the port at the same time. Check the wires and close %2, then press %3. The chip holds part of the firmware until then.</source>
        <translation>La puce a cessé de répondre correctement au milieu de l’écriture, à %1 : un câble ou un fil mal branché, ou %2 qui utilise le port en même temps. Vérifiez les fils et fermez %2, puis appuyez sur %3. D’ici là, la puce ne contient qu’une partie du firmware.</translation>
    </message>
    <message>
        <source>The chip refused the first write, as a write-protected chip does. Lift the write protection with the command below, then press %1.</source>
        <translation>La puce a refusé la première écriture, comme le fait une puce protégée en écriture. Levez la protection en écriture avec la commande ci-dessous, puis appuyez sur %1.</translation>
    </message>
    <message>
        <source>stm32flash was stopped before it finished, so the chip may hold only part of the firmware. Press %1 to write it again.</source>
        <translation>stm32flash a été arrêté avant la fin ; la puce ne contient peut-être qu’une partie du firmware. Appuyez sur %1 pour le réécrire.</translation>
    </message>
    <message>
        <source>The read protection is lifted and the chip is erased. Press %1 to write the firmware.</source>
        <translation>La protection en lecture est levée et la puce est effacée. Appuyez sur %1 pour écrire le firmware.</translation>
    </message>
    <message numerus="yes">
        <source>Failed: the image is %1 bytes, but the chip&apos;s flash holds %2 bytes. The last %n bytes were not written.</source>
        <translation>
            <numerusform>Échec : l’image fait %1 octets, mais la mémoire flash de la puce n’en contient que %2. %n octet, le dernier, n’a pas été écrit.</numerusform>
            <numerusform>Échec : l’image fait %1 octets, mais la mémoire flash de la puce n’en contient que %2. Les %n derniers octets n’ont pas été écrits.</numerusform>
        </translation>
    </message>
    <message>
        <source>Check that the firmware was built for this chip.</source>
        <translation>Vérifiez que le firmware a été compilé pour cette puce.</translation>
    </message>
    <message>
        <source>Failed: stm32flash ended with exit status 0, but it printed nothing.</source>
        <translation>Échec : stm32flash s’est terminé avec le code de sortie 0, mais n’a rien affiché.</translation>
    </message>
    <message>
        <source>Failed: stm32flash ended with exit status 0, but it did not report a finished write. It last said: &quot;%1&quot;</source>
        <translation>Échec : stm32flash s’est terminé avec le code de sortie 0, mais n’a pas signalé d’écriture terminée. Ses derniers mots : « %1 »</translation>
    </message>
    <message>
        <source>The chip may be erased, or hold only part of the firmware. Check the firmware file, then press %1 again.</source>
        <translation>La puce est peut-être effacée, ou ne contient qu’une partie du firmware. Vérifiez le fichier de firmware, puis appuyez de nouveau sur %1.</translation>
    </message>
    <message>
        <source>This user may not open %1, and no group may: it belongs to %2, and its group %3 has no rights on it. A udev rule gives the group %4 the port: the command below writes the line %5 into %6 and applies it. If this user is not in the group %4 yet, join it (sudo usermod -aG %4 $USER) and log out and in again. Then press %7.</source>
        <translation>Cet utilisateur ne peut pas ouvrir %1, et aucun groupe ne le peut : le port appartient à %2, et son groupe %3 n’a aucun droit dessus. Une règle udev donne le port au groupe %4 : la commande ci-dessous écrit la ligne %5 dans %6 et l’applique. Si cet utilisateur n’est pas encore dans le groupe %4, ajoutez-le (sudo usermod -aG %4 $USER), puis fermez la session et rouvrez-la. Appuyez ensuite sur %7.</translation>
    </message>
    <message>
        <source>Stopped: the image is %1 bytes, but the chip&apos;s flash holds %2 bytes.</source>
        <translation>Arrêté : l’image fait %1 octets, mais la mémoire flash de la puce n’en contient que %2.</translation>
    </message>
    <message numerus="yes">
        <source>stm32flash was stopped after the erase, while it wrote: the chip holds the image&apos;s first %n bytes.</source>
        <translation>
            <numerusform>stm32flash a été arrêté après l’effacement, pendant l’écriture : la puce contient le premier octet de l’image (%n).</numerusform>
            <numerusform>stm32flash a été arrêté après l’effacement, pendant l’écriture : la puce contient les %n premiers octets de l’image.</numerusform>
        </translation>
    </message>
    <message>
        <source>stm32flash was stopped once it had begun to erase the chip, before it wrote any byte: the chip may be erased.</source>
        <translation>stm32flash a été arrêté après avoir commencé à effacer la puce, avant d’écrire le moindre octet : la puce est peut-être effacée.</translation>
    </message>
    <message>
        <source>stm32flash was stopped before it erased or wrote anything: the chip is as it was.</source>
        <translation>stm32flash a été arrêté avant d’effacer ou d’écrire quoi que ce soit : la puce est inchangée.</translation>
    </message>
</context>
<context>
    <name>FactsLine</name>
    <message>
        <source>Chip %1, device ID %2.</source>
        <translation>Puce %1, identifiant %2.</translation>
    </message>
    <message>
        <source>Chip with device ID %1.</source>
        <translation>Puce d’identifiant %1.</translation>
    </message>
    <message>
        <source>%1 of %2 bytes written and verified</source>
        <translation>%1 octets sur %2 écrits et vérifiés</translation>
    </message>
    <message>
        <source>%1 of %2 bytes written</source>
        <translation>%1 octets sur %2 écrits</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes written and verified</source>
        <translation>
            <numerusform>%n octet écrit et vérifié</numerusform>
            <numerusform>%n octets écrits et vérifiés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bytes written</source>
        <translation>
            <numerusform>%n octet écrit</numerusform>
            <numerusform>%n octets écrits</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 in %2, %3.</source>
        <translation>%1 en %2, %3.</translation>
    </message>
    <message>
        <source>%1 in %2.</source>
        <translation>%1 en %2.</translation>
    </message>
    <message>
        <source>Stopped at address %1 (%2%) after %3: %4.</source>
        <translation>Arrêté à l’adresse %1 (%2 %) après %3 : %4.</translation>
    </message>
    <message>
        <source>Stopped after %1, before any write was reported.</source>
        <translation>Arrêté après %1, avant qu’une écriture ne soit signalée.</translation>
    </message>
    <message>
        <source>Ended after %1.</source>
        <translation>Terminé après %1.</translation>
    </message>
</context>
<context>
    <name>FailureList</name>
    <message>
        <source>Failures of the chosen cause</source>
        <translation>Échecs de la cause choisie</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Poste</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Micrologiciel</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>Failures of the cause %1</source>
        <translation>Échecs de la cause %1</translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message>
        <source>Period</source>
        <translation>Période</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>This shift</source>
        <translation>Cette équipe</translation>
    </message>
    <message>
        <source>Chosen range</source>
        <translation>Plage choisie</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Du</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Au</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Micrologiciel</translation>
    </message>
    <message>
        <source>All firmware</source>
        <translation>Tous les micrologiciels</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Poste</translation>
    </message>
    <message>
        <source>All stations</source>
        <translation>Tous les postes</translation>
    </message>
    <message>
        <source>&amp;Period:</source>
        <translation>&amp;Période :</translation>
    </message>
    <message>
        <source>F&amp;irmware:</source>
        <translation>M&amp;icrologiciel :</translation>
    </message>
    <message>
        <source>&amp;Station:</source>
        <translation>Po&amp;ste :</translation>
    </message>
    <message>
        <source>%1 (SHA-256 %2…)</source>
        <translation>%1 (SHA-256 %2…)</translation>
    </message>
</context>
<context>
    <name>FirmwareDrop</name>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 n’existe pas.</translation>
    </message>
    <message numerus="yes">
        <source>%n items were dropped. Drop one firmware file (.bin) at a time.</source>
        <translation>
            <numerusform>%n élément a été déposé. Déposez un seul fichier de firmware (.bin) à la fois.</numerusform>
            <numerusform>%n éléments ont été déposés. Déposez un seul fichier de firmware (.bin) à la fois.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not a file on this computer. Drop a firmware file (.bin) from a folder.</source>
        <translation>%1 n’est pas un fichier de cet ordinateur. Déposez un fichier de firmware (.bin) provenant d’un dossier.</translation>
    </message>
    <message>
        <source>The name of %1 is not UTF-8 text, so it cannot be handed to stm32flash. Rename the file and drop it again.</source>
        <translation>Le nom de %1 n’est pas du texte UTF-8 ; il ne peut donc pas être transmis à stm32flash. Renommez le fichier et déposez-le à nouveau.</translation>
    </message>
    <message>
        <source>%1 is a folder. Drop one firmware file (.bin) from it.</source>
        <translation>%1 est un dossier. Déposez un seul fichier de firmware (.bin) qu’il contient.</translation>
    </message>
    <message>
        <source>%1 is not a .bin file. Only firmware images ending in .bin are written.</source>
        <translation>%1 n’est pas un fichier .bin. Seules les images de firmware en .bin sont écrites.</translation>
    </message>
</context>
<context>
    <name>HourChart</name>
    <message>
        <source>Boards per hour</source>
        <translation>Cartes par heure</translation>
    </message>
    <message>
        <source>Written</source>
        <translation>Écrites</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Échouées</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Boards</source>
        <translation>Cartes</translation>
    </message>
</context>
<context>
    <name>LineWindow</name>
    <message>
        <source>Quellart Line</source>
        <translation>Quellart Line</translation>
    </message>
    <message>
        <source>Start consoles &amp;minimised</source>
        <translation>Démarrer les consoles &amp;réduites</translation>
    </message>
    <message>
        <source>Start consoles minimised</source>
        <translation>Démarrer les consoles réduites</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>Graphiques</translation>
    </message>
    <message>
        <source>Boards per &amp;hour</source>
        <translation>Cartes par &amp;heure</translation>
    </message>
    <message>
        <source>&amp;Causes of failure</source>
        <translation>&amp;Causes d’échec</translation>
    </message>
    <message>
        <source>Save chart as P&amp;NG…</source>
        <translation>Enregistrer le graphique en P&amp;NG…</translation>
    </message>
    <message>
        <source>Save chart as S&amp;VG…</source>
        <translation>Enregistrer le graphique en S&amp;VG…</translation>
    </message>
    <message>
        <source>Save &amp;runs as CSV…</source>
        <translation>&amp;Enregistrer les passages en CSV…</translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>Non enregistré</translation>
    </message>
    <message>
        <source>Could not write %1.</source>
        <translation>Impossible d’écrire %1.</translation>
    </message>
    <message>
        <source>Save the chart as PNG</source>
        <translation>Enregistrer le graphique en PNG</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Images PNG (*.png)</translation>
    </message>
    <message>
        <source>Save the chart as SVG</source>
        <translation>Enregistrer le graphique en SVG</translation>
    </message>
    <message>
        <source>SVG images (*.svg)</source>
        <translation>Images SVG (*.svg)</translation>
    </message>
    <message>
        <source>Save the runs as CSV</source>
        <translation>Enregistrer les passages en CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
</context>
<context>
    <name>LocalPorts</name>
    <message>
        <source>This station&apos;s ports cannot be followed: %1</source>
        <translation>Les ports de ce poste ne peuvent pas être suivis : %1</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>Once the programming is ready, please powercycle the unit</source>
        <translation>Dès que la programmation est prête, éteignez puis rallumez la carte</translation>
    </message>
    <message>
        <source>No info is shown!</source>
        <translation>Aucune information n’est affichée !</translation>
    </message>
    <message>
        <source>Open file was cancelled</source>
        <translation>L’ouverture du fichier a été annulée</translation>
    </message>
    <message>
        <source>%1 could not be started: it was not found on PATH.</source>
        <translation>%1 n’a pas pu être lancé : introuvable dans le PATH.</translation>
    </message>
    <message>
        <source>%1 could not be started: it was not found on PATH, nor in:</source>
        <translation>%1 n’a pas pu être lancé : introuvable dans le PATH et dans :</translation>
    </message>
    <message>
        <source>Install it with:</source>
        <translation>Installez-le avec :</translation>
    </message>
    <message>
        <source>The firmware file %1 is empty. Nothing was written: stm32flash would erase the chip and report success. Choose the right file with %2.</source>
        <translation>Le fichier de firmware %1 est vide. Rien n’a été écrit : stm32flash effacerait la puce et signalerait un succès. Choisissez le bon fichier avec %2.</translation>
    </message>
    <message>
        <source>The firmware path %1 leads to %2, not to a file. Nothing was written: stm32flash would take it for an empty image and erase the chip, or wait for ever. Choose a firmware file with %3.</source>
        <translation>Le chemin du firmware %1 mène à %2, pas à un fichier. Rien n’a été écrit : stm32flash le prendrait pour une image vide et effacerait la puce, ou attendrait indéfiniment. Choisissez un fichier de firmware avec %3.</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>%1 n’a pas pu être lancé : %2</translation>
    </message>
    <message>
        <source>The firmware file %1 is larger than the flash of any chip, even written out as Intel HEX (%2 MiB at most). Nothing was written. Choose the right file with %3.</source>
        <translation>Le fichier de firmware %1 est plus grand que la flash de n’importe quelle puce, même écrit en Intel HEX (%2 Mio au plus). Rien n’a été écrit. Choisissez le bon fichier avec %3.</translation>
    </message>
    <message>
        <source>Nothing was written: this station writes only its released firmware, %1, and %2 is another file, or its bytes have changed since the release.</source>
        <translation>Rien n&apos;a été écrit : ce poste n&apos;écrit que son firmware publié, %1, et %2 est un autre fichier, ou ses octets ont changé depuis la publication.</translation>
    </message>
</context>
<context>
    <name>OpenConsoles</name>
    <message>
        <source>is not a folder</source>
        <translation>n’est pas un dossier</translation>
    </message>
    <message>
        <source>belongs to user %1</source>
        <translation>appartient à l’utilisateur %1</translation>
    </message>
    <message>
        <source>can be written by other users</source>
        <translation>est modifiable par d’autres utilisateurs</translation>
    </message>
    <message>
        <source>is a link</source>
        <translation>est un lien</translation>
    </message>
    <message>
        <source>Consoles are not placed apart: %1 %2.</source>
        <translation>Les consoles ne sont pas placées à l’écart l’une de l’autre : %1 %2.</translation>
    </message>
</context>
<context>
    <name>ParetoChart</name>
    <message>
        <source>Failures</source>
        <translation>Échecs</translation>
    </message>
    <message>
        <source>Causes of failure</source>
        <translation>Causes d’échec</translation>
    </message>
    <message>
        <source>Click a bar, or move to it with Left and Right and press Enter, to list the failures it counts</source>
        <translation>Cliquez sur une barre, ou allez-y avec Gauche et Droite puis appuyez sur Entrée, pour lister les échecs qu’elle compte</translation>
    </message>
    <message>
        <source>Cumulative %</source>
        <translation>Cumul %</translation>
    </message>
    <message>
        <source>Cause</source>
        <translation>Cause</translation>
    </message>
</context>
<context>
    <name>PathKind</name>
    <message>
        <source>a regular file</source>
        <translation>un fichier ordinaire</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>un dossier</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>un périphérique</translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation>un tube nommé (FIFO)</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
</context>
<context>
    <name>PortFacts</name>
    <message>
        <source>a program</source>
        <translation>un programme</translation>
    </message>
</context>
<context>
    <name>PortsTable</name>
    <message>
        <source>Ports of the line</source>
        <translation>Ports de la ligne</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Poste</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Console</translation>
    </message>
    <message>
        <source>Show console</source>
        <translation>Afficher la console</translation>
    </message>
    <message>
        <source>Show the console of %1 on %2</source>
        <translation>Afficher la console de %1 sur %2</translation>
    </message>
    <message>
        <source>station offline</source>
        <translation>poste hors ligne</translation>
    </message>
    <message>
        <source>idle</source>
        <translation>inactif</translation>
    </message>
    <message>
        <source>writing %1 %</source>
        <translation>écriture %1 %</translation>
    </message>
</context>
<context>
    <name>RaiseListener</name>
    <message>
        <source>%1 is not a socket of this user&apos;s alone</source>
        <translation>%1 n’est pas un socket de cet utilisateur seul</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>This run has no record</source>
        <translation>Ce passage n’a pas de compte rendu</translation>
    </message>
    <message>
        <source>Cannot open the record %1: %2</source>
        <translation>Impossible d’ouvrir le compte rendu %1 : %2</translation>
    </message>
    <message>
        <source>The record %1 is not a file</source>
        <translation>Le compte rendu %1 n’est pas un fichier</translation>
    </message>
    <message>
        <source>Only the first 4 MiB of the record %1 are shown</source>
        <translation>Seuls les 4 premiers Mio du compte rendu %1 sont affichés</translation>
    </message>
</context>
<context>
    <name>RecordView</name>
    <message>
        <source>Activate a failure to read its record here.</source>
        <translation>Activez un échec pour lire ici son compte rendu.</translation>
    </message>
    <message>
        <source>Record of the chosen failure</source>
        <translation>Compte rendu de l’échec choisi</translation>
    </message>
    <message>
        <source>The record of this run is on the PC of station %1: %2</source>
        <translation>Le compte rendu de ce passage est sur le PC du poste %1 : %2</translation>
    </message>
</context>
<context>
    <name>ResultText</name>
    <message>
        <source>written</source>
        <translation>écrite</translation>
    </message>
    <message>
        <source>written, not verified</source>
        <translation>écrite, non vérifiée</translation>
    </message>
    <message>
        <source>read protection removed</source>
        <translation>protection en lecture levée</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>échouée</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>arrêtée</translation>
    </message>
    <message>
        <source>cut</source>
        <translation>coupée</translation>
    </message>
</context>
<context>
    <name>RunHistory</name>
    <message>
        <source>✓ read protection removed</source>
        <translation>✓ protection en lecture levée</translation>
    </message>
    <message>
        <source>✗ read protection not removed</source>
        <translation>✗ protection en lecture non levée</translation>
    </message>
    <message>
        <source>✓ written</source>
        <translation>✓ écrit</translation>
    </message>
    <message>
        <source>✗ failed</source>
        <translation>✗ échec</translation>
    </message>
    <message numerus="yes">
        <source>%n boards written</source>
        <translation>
            <numerusform>%n carte écrite</numerusform>
            <numerusform>%n cartes écrites</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not yet (run %1)</source>
        <translation>
            <numerusform>%n pas encore (exécution %1)</numerusform>
            <numerusform>%n pas encore (exécutions %1)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>boards written, boards not yet</comment>
        <translation>%1, %2</translation>
    </message>
    <message numerus="yes">
        <source>%n runs, %1 failed</source>
        <translation>
            <numerusform>%n exécution, échecs : %1</numerusform>
            <numerusform>%n exécutions, échecs : %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <comment>boards, then runs</comment>
        <translation>%1 · %2</translation>
    </message>
</context>
<context>
    <name>ScanDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Scan the board&apos;s barcode</source>
        <translation>Scanner le code-barres de la carte</translation>
    </message>
    <message>
        <source>Serial number of the board to write</source>
        <translation>Numéro de série de la carte à écrire</translation>
    </message>
    <message>
        <source>Write the board with this serial number</source>
        <translation>Écrire la carte avec ce numéro de série</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cancel the write</source>
        <translation>Annuler l&apos;écriture</translation>
    </message>
</context>
<context>
    <name>ScanField</name>
    <message>
        <source>Serial number:</source>
        <translation>Numéro de série :</translation>
    </message>
    <message>
        <source>Serial number of the next board</source>
        <translation>Numéro de série de la carte suivante</translation>
    </message>
    <message>
        <source>Scan the board&apos;s barcode</source>
        <translation>Scannez le code-barres de la carte</translation>
    </message>
    <message>
        <source>Serial number note</source>
        <translation>Note sur le numéro de série</translation>
    </message>
    <message>
        <source>Refused: %1 is not a serial number of this station: %2.</source>
        <translation>Refusé : %1 n&apos;est pas un numéro de série de ce poste : %2.</translation>
    </message>
    <message>
        <source>Refused: %1.</source>
        <translation>Refusé : %1.</translation>
    </message>
    <message>
        <source>Scanned: %1.</source>
        <translation>Scanné : %1.</translation>
    </message>
    <message>
        <source>Typed: %1. Press %2 to write this board.</source>
        <translation>Saisi : %1. Appuyez sur « %2 » pour écrire cette carte.</translation>
    </message>
    <message>
        <source>Scan the board&apos;s barcode first: this station writes each board with the number it gives.</source>
        <translation>Scannez d&apos;abord le code-barres de la carte : ce poste écrit chaque carte avec le numéro qu&apos;il donne.</translation>
    </message>
    <message>
        <source>Writing the board with serial number %1.</source>
        <translation>Écriture de la carte avec le numéro de série %1.</translation>
    </message>
</context>
<context>
    <name>SerialPortDetails</name>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>Fabricant</translation>
    </message>
    <message>
        <source>USB VID:PID</source>
        <translation>USB VID:PID</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Numéro de série</translation>
    </message>
    <message>
        <source>%1 — %2 at USB %3</source>
        <translation>%1 — %2 sur USB %3</translation>
    </message>
    <message>
        <source>%1 — USB %2</source>
        <translation>%1 — USB %2</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
</context>
<context>
    <name>StationLink</name>
    <message>
        <source>The station file is not used, and no result is sent to the line: %1</source>
        <translation>Le fichier de poste n&apos;est pas utilisé, et aucun résultat n&apos;est envoyé à la ligne : %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Show me the progress in a window</source>
        <translation>Suivre l’écriture dans une fenêtre</translation>
    </message>
    <message>
        <source>Quellart</source>
        <comment>the product&apos;s name, as the title of a narrow window</comment>
        <translation>Quellart</translation>
    </message>
    <message>
        <source>Quellart by Maraveth</source>
        <translation>Quellart par Maraveth</translation>
    </message>
    <message>
        <source>Serial port</source>
        <translation>Port série</translation>
    </message>
    <message>
        <source>Firmware file</source>
        <translation>Fichier de firmware</translation>
    </message>
    <message>
        <source>%1 — new</source>
        <translation>%1 — nouveau</translation>
    </message>
</context>
<context>
    <name>TimeLeft</name>
    <message>
        <source>%1 B/s</source>
        <translation>%1 o/s</translation>
    </message>
    <message>
        <source>%1 KiB/s</source>
        <translation>%1 Kio/s</translation>
    </message>
    <message>
        <source>%1 %/s</source>
        <translation>%1 %/s</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1, %2 left</source>
        <translation>%1, reste %2</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
</context>
<context>
    <name>ToolParams</name>
    <message>
        <source>Select Comport</source>
        <translation>Choisir le port</translation>
    </message>
</context>
<context>
    <name>TotalsBar</name>
    <message>
        <source>Written: %1</source>
        <translation>Écrites : %1</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Échouées : %1</translation>
    </message>
    <message>
        <source>Yield: %1 %</source>
        <translation>Rendement : %1 %</translation>
    </message>
    <message>
        <source>Yield: none yet</source>
        <translation>Rendement : pas encore</translation>
    </message>
    <message>
        <source>Read protection removed: %1</source>
        <translation>Protection en lecture levée : %1</translation>
    </message>
</context>
<context>
    <name>VerdictPanel</name>
    <message>
        <source>Written and verified</source>
        <translation>Écrit et vérifié</translation>
    </message>
    <message>
        <source>Written, not verified</source>
        <translation>Écrit, non vérifié</translation>
    </message>
    <message>
        <source>Write failed</source>
        <translation>Échec de l’écriture</translation>
    </message>
    <message>
        <source>Read protection removed</source>
        <translation>Protection en lecture levée</translation>
    </message>
    <message>
        <source>Writing</source>
        <translation>Écriture</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Result icon</source>
        <translation>Icône du résultat</translation>
    </message>
    <message>
        <source>Result details</source>
        <translation>Détails du résultat</translation>
    </message>
    <message>
        <source>Command to run</source>
        <translation>Commande à exécuter</translation>
    </message>
    <message>
        <source>Copy command</source>
        <translation>Copier la commande</translation>
    </message>
    <message>
        <source>Copy the command to the clipboard</source>
        <translation>Copier la commande dans le presse-papiers</translation>
    </message>
</context>
<context>
    <name>console</name>
    <message>
        <source>broker unreachable</source>
        <translation>courtier injoignable</translation>
    </message>
    <message>
        <source>the broker refused the station&apos;s credentials</source>
        <translation>le courtier a refusé les identifiants du poste</translation>
    </message>
    <message>
        <source>the broker&apos;s certificate is not signed by the station&apos;s CA</source>
        <translation>le certificat du courtier n&apos;est pas signé par l&apos;AC du poste</translation>
    </message>
    <message>
        <source>the station&apos;s credentials file cannot be used</source>
        <translation>le fichier d&apos;identifiants du poste est inutilisable</translation>
    </message>
    <message>
        <source>sending to the broker</source>
        <translation>envoi au courtier</translation>
    </message>
    <message>
        <source>connecting to the broker</source>
        <translation>connexion au courtier</translation>
    </message>
    <message>
        <source>Sent to the line.</source>
        <translation>Envoyé à la ligne.</translation>
    </message>
    <message>
        <source>Not sent to the line: %1</source>
        <translation>Non envoyé à la ligne : %1</translation>
    </message>
    <message>
        <source>Waiting to send to the line: %1</source>
        <translation>En attente d&apos;envoi à la ligne : %1</translation>
    </message>
    <message>
        <source>Waiting to send to the line: %1 since %2</source>
        <translation>En attente d&apos;envoi à la ligne : %1 depuis %2</translation>
    </message>
    <message>
        <source>The results waiting for the line take %1 MB of the %2 MB they may; beyond that, results are no longer kept for the line.</source>
        <translation>Les résultats en attente pour la ligne occupent %1 Mo des %2 Mo permis ; au-delà, plus aucun résultat n&apos;est gardé pour la ligne.</translation>
    </message>
</context>
<context>
    <name>console::RunHistoryModel</name>
    <message>
        <source>Run</source>
        <translation>Exécution</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Ended at</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Took</source>
        <translation>Durée</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>The line view: boards written and failed, and why.</source>
        <translation>La vue de la ligne : cartes écrites et échouées, et pourquoi.</translation>
    </message>
    <message>
        <source>Read the bench log FILE instead of this station&apos;s own.</source>
        <translation>Lire le journal du banc FILE au lieu de celui de ce poste.</translation>
    </message>
    <message>
        <source>No console is open for %1 on this PC.</source>
        <translation>Aucune console n’est ouverte pour %1 sur ce PC.</translation>
    </message>
</context>
</TS>
