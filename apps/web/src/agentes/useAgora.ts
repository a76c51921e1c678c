import { useEffect, useState } from 'react';

/** The current time, renewed every half minute: "há 5 minutos" moves on while the tab stays open. */
export function useAgora(): number {
  const [agora, setAgora] = useState(() => Date.now());
  useEffect(() => {
    const t = setInterval(() => setAgora(Date.now()), 30_000);
    return () => clearInterval(t);
  }, []);
  return agora;
}
