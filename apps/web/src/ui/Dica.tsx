import type { DOMAttributes, ReactElement } from 'react';
import { Focusable, Tooltip, TooltipTrigger, type Link, type LinkProps } from 'react-aria-components';
import './ui.css';

type Alvo = ReactElement<DOMAttributes<Element>, string> | ReactElement<LinkProps, typeof Link>;

/** A short tooltip naming an icon-only control, shown on hover and on keyboard focus. */
export function Dica({ texto, children }: { texto: string; children: Alvo }) {
  return (
    <TooltipTrigger delay={500} closeDelay={100}>
      {typeof children.type === 'string' ? <Focusable>{children as ReactElement<DOMAttributes<Element>, string>}</Focusable> : children}
      <Tooltip className="dica" placement="end" offset={8}>
        {texto}
      </Tooltip>
    </TooltipTrigger>
  );
}
