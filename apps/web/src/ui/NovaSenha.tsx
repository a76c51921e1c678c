import { useState, type ReactNode } from 'react';
import { Campo } from './Campo';

interface Props {
  id: string;
  rotulo: string;
  senha: string;
  aoMudarSenha: (senha: string) => void;
  placeholder?: string;
  /** The rule in a quiet line; it turns into the error while the password breaks it. */
  regra?: { texto: string; cumprida: boolean };
  /** Shown under the first field (the strength meter). */
  abaixo?: ReactNode;
  /** The confirmation field; absent when the screen asks only once. */
  confirmacao?: { rotulo: string; valor: string; aoMudar: (valor: string) => void; textoDiferentes: string };
}

const CAPS_LOCK = 'Caps Lock está ligado — a senha diferencia maiúsculas.';

/** A new password, with its rule, the Caps Lock warning and the optional confirmation, as every form asks it. */
export function NovaSenha({ id, rotulo, senha, aoMudarSenha, placeholder, regra, abaixo, confirmacao }: Props) {
  const [capsLock, setCapsLock] = useState(false);
  const quebrada = regra !== undefined && senha !== '' && !regra.cumprida;
  const diferentes = confirmacao !== undefined && confirmacao.valor !== '' && confirmacao.valor !== senha;
  const observarCaps = (e: React.KeyboardEvent) => setCapsLock(e.getModifierState('CapsLock'));
  return (
    <>
      <Campo
        id={id}
        rotulo={rotulo}
        type="password"
        autoComplete="new-password"
        placeholder={placeholder}
        value={senha}
        dica={regra?.texto}
        erro={quebrada && regra.texto}
        aviso={capsLock && CAPS_LOCK}
        onChange={(e) => aoMudarSenha(e.target.value)}
        onKeyUp={observarCaps}
      />
      {abaixo}
      {confirmacao && (
        <Campo
          id={`${id}-confirmacao`}
          rotulo={confirmacao.rotulo}
          type="password"
          autoComplete="new-password"
          value={confirmacao.valor}
          erro={diferentes && confirmacao.textoDiferentes}
          onChange={(e) => confirmacao.aoMudar(e.target.value)}
          onKeyUp={observarCaps}
        />
      )}
    </>
  );
}
